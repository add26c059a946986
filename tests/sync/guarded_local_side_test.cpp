// The local side that the window writes too while a sync runs: an item the
// user changed during the sync is never written over with what the sync
// decided from the older reading, and the next sync asks about it.
#include <QUrl>

#include "sync/account.h"
#include "sync/guarded_local_side.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::GuardedLocalSide;
using calsync::MemoryLocalSide;

// Writes of someone else: a count the guard's stamp reads.
struct OtherWriter {
  MemoryLocalSide& side;
  int writes = 0;
  void Write(const std::string& uid, const std::string& text) {
    side.held[uid] = text;
    ++writes;
  }
  std::function<std::string()> Stamp() {
    return [this] { return std::to_string(writes); };
  }
};

TEST(GuardedLocalSide, WritesPassWhileNobodyElseWrites) {
  MemoryLocalSide inner;
  inner.held["a"] = "A";
  OtherWriter other{inner};
  GuardedLocalSide guarded(inner, other.Stamp());
  std::map<std::string, std::string> items;
  std::string error;
  ASSERT_TRUE(guarded.items(items, error));
  EXPECT_EQ(guarded.put("a", "A2").error, "");
  EXPECT_EQ(guarded.put("b", "B").error, "");
  EXPECT_EQ(guarded.remove("a"), "");
  EXPECT_FALSE(guarded.refused());
  EXPECT_EQ(inner.held, (std::map<std::string, std::string>{{"b", "B"}}));
}

struct Meddling {
  const char* name;
  const char* changedUid;  // what the other writer changes
  const char* writtenUid;  // what the sync then writes
  bool removes;
  bool refused;
};

class GuardedWrites : public testing::TestWithParam<Meddling> {};

TEST_P(GuardedWrites, AnItemChangedMeanwhileIsNotWrittenOver) {
  const Meddling& m = GetParam();
  MemoryLocalSide inner;
  inner.held = {{"a", "A"}, {"b", "B"}};
  OtherWriter other{inner};
  GuardedLocalSide guarded(inner, other.Stamp());
  std::map<std::string, std::string> items;
  std::string error;
  ASSERT_TRUE(guarded.items(items, error));
  other.Write(m.changedUid, "typed meanwhile");
  const std::string result =
      m.removes ? guarded.remove(m.writtenUid) : guarded.put(m.writtenUid, "from the server").error;
  EXPECT_EQ(!result.empty(), m.refused) << result;
  EXPECT_EQ(guarded.refused(), m.refused);
  if (m.refused) {
    EXPECT_EQ(inner.held[m.changedUid], "typed meanwhile");
    EXPECT_NE(result.find("changed here while the sync ran"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedWrites,
    testing::Values(Meddling{"PutOverTheChangedItem", "a", "a", false, true},
                    Meddling{"RemoveOfTheChangedItem", "a", "a", true, true},
                    Meddling{"PutOfAnItemAddedMeanwhile", "c", "c", false, true},
                    Meddling{"PutOfAnotherItem", "a", "b", false, false},
                    Meddling{"RemoveOfAnotherItem", "a", "b", true, false}),
    [](const testing::TestParamInfo<Meddling>& info) { return info.param.name; });

TEST(GuardedLocalSide, ItsOwnEarlierWritesAreNoChangeOfSomeoneElse) {
  MemoryLocalSide inner;
  inner.held = {{"a", "A"}, {"b", "B"}};
  OtherWriter other{inner};
  GuardedLocalSide guarded(inner, other.Stamp());
  std::map<std::string, std::string> items;
  std::string error;
  ASSERT_TRUE(guarded.items(items, error));
  ASSERT_EQ(guarded.put("a", "A from the server").error, "");
  other.Write("c", "typed meanwhile");
  EXPECT_EQ(guarded.remove("b"), "") << "b was not touched by anyone else";
  EXPECT_FALSE(guarded.refused());
}

// Through the engine: the server changed an item, the user changed it here
// after the sync read the files and before it took the server's version.
// The sync stops without writing over it; the next one asks.
TEST_F(TempDirTest, TheSyncStopsAndTheNextAsksAboutAnItemTypedDuringIt) {
  BareCalendar calendar;
  calendar.etags = true;
  MemoryLocalSide inner;
  inner.held["a@vespria"] = EventText("a@vespria", "Dentist");
  OtherWriter other{inner};
  FakeDavServer server([&](const HttpRequest& r) { return calendar.handle(r); });
  const calsync::Account account = BareCalendarAccount(server);
  calsync::SyncOptions options;
  options.collection = account.calendar;
  options.statePath = calsync::SyncStatePath(data_, calsync::AccountKey(account).toStdString());
  auto sync = [&] {
    calsync::CalDavClient client(account);
    GuardedLocalSide guarded(inner, other.Stamp());
    inner.conflicts.clear();
    const calsync::SyncReport report = calsync::RunSync(client, guarded, options);
    return std::make_pair(report, guarded.refused());
  };
  ASSERT_TRUE(sync().first.ok());

  calendar.resources["/cal/a@vespria.ics"] = QByteArray::fromStdString(EventText("a@vespria", "Dentist at noon"));
  server.setHandler([&](const HttpRequest& r) {
    // The user saves a change while the server's version is being fetched.
    if (r.method == "REPORT" || r.method == "GET") other.Write("a@vespria", EventText("a@vespria", "Dentist, typed"));
    return calendar.handle(r);
  });
  const auto [report, refused] = sync();
  EXPECT_TRUE(refused) << report.summary() << " " << report.error.text.toStdString();
  EXPECT_EQ(report.error.kind, calsync::ErrorKind::LocalFailed);
  EXPECT_EQ(inner.held["a@vespria"], EventText("a@vespria", "Dentist, typed"));
  EXPECT_EQ(report.takenFromServer, 0);

  server.setHandler([&](const HttpRequest& r) { return calendar.handle(r); });
  const auto [next, again] = sync();
  EXPECT_TRUE(next.ok()) << next.error.text.toStdString();
  EXPECT_FALSE(again);
  ASSERT_EQ(inner.conflicts.size(), 1u);
  EXPECT_EQ(inner.conflicts.front().localText, EventText("a@vespria", "Dentist, typed"));
  EXPECT_NE(inner.conflicts.front().serverText.find("Dentist at noon"), std::string::npos);
}

}  // namespace
}  // namespace calsync_test

namespace calsync_test {
namespace {

// Read beforehand (on the window's reading thread), with the stamp taken
// before: a write between that stamp and the sync's first write counts.
TEST(GuardedLocalSide, AReadingMadeBeforehandCountsWritesSinceItsStamp) {
  MemoryLocalSide inner;
  inner.held = {{"a", "A"}};
  OtherWriter other{inner};
  GuardedLocalSide guarded(inner, other.Stamp());
  const std::string before = other.Stamp()();
  const std::map<std::string, std::string> read = inner.held;
  other.Write("a", "typed while it was read");
  guarded.useReading(true, read, "", before);
  std::map<std::string, std::string> items;
  std::string error;
  ASSERT_TRUE(guarded.items(items, error));
  EXPECT_EQ(items, read);
  EXPECT_NE(guarded.put("a", "from the server").error, "");
  EXPECT_EQ(inner.held["a"], "typed while it was read");
}

TEST(GuardedLocalSide, AFailedReadingBeforehandFailsTheItems) {
  MemoryLocalSide inner;
  OtherWriter other{inner};
  GuardedLocalSide guarded(inner, other.Stamp());
  guarded.useReading(false, {}, "the notes cannot be read", other.Stamp()());
  std::map<std::string, std::string> items;
  std::string error;
  EXPECT_FALSE(guarded.items(items, error));
  EXPECT_EQ(error, "the notes cannot be read");
}

}  // namespace
}  // namespace calsync_test
