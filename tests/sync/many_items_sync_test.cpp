// Tens of thousands of items in one sync (twenty years of notes and diary
// days are 29,220): the engine takes its tasks in a loop, never a call per
// item on the stack, and lets the event loop run while it goes.
#include <QTimer>
#include <QUrl>

#include "sync/account.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

TEST_F(TempDirTest, ThirtyThousandItemsOnBothSidesAreMatchedThenLeftAlone) {
  constexpr int kItems = 30000;
  BareCalendar calendar;
  calendar.etags = true;
  calsync::MemoryLocalSide local;
  for (int i = 0; i < kItems; ++i) {
    const std::string uid = "n" + std::to_string(i) + "@vespria";
    local.held[uid] = EventText(uid, "Note " + std::to_string(i));
    calendar.resources[QByteArray(BareCalendar::kPath) + QByteArray::fromStdString(uid) + ".ics"] =
        QByteArray::fromStdString(local.held[uid]);
  }
  FakeDavServer server([&](const HttpRequest& r) { return calendar.handle(r); });
  const calsync::Account account = BareCalendarAccount(server);
  calsync::SyncOptions options;
  options.collection = account.calendar;
  options.statePath = calsync::SyncStatePath(data_, calsync::AccountKey(account).toStdString());

  // No state yet: every item is matched by UID, each a task that ends at once.
  calsync::CalDavClient first(account);
  int turns = 0;
  QTimer ticking;
  QObject::connect(&ticking, &QTimer::timeout, [&turns] { ++turns; });
  ticking.start(0);
  const calsync::SyncReport matched = calsync::RunSync(first, local, options);
  ticking.stop();
  ASSERT_TRUE(matched.ok()) << matched.error.text.toStdString();
  EXPECT_EQ(matched.matched, kItems);
  EXPECT_GT(turns, 0);

  calsync::CalDavClient second(account);
  const calsync::SyncReport again = calsync::RunSync(second, local, options);
  ASSERT_TRUE(again.ok()) << again.error.text.toStdString();
  EXPECT_EQ(again.summary(), "nothing to do");
  EXPECT_EQ(calendar.writes, 0);
  EXPECT_EQ(local.writes, 0);
}

}  // namespace
}  // namespace calsync_test
