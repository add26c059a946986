// Settling an item changed on both sides as the user chose: both sides end
// with the kept version, the next sync records it without a question and
// the one after writes nothing; a server that changed the item again is
// never written over.
#include <QEventLoop>
#include <QUrl>
#include <optional>

#include "sync/await.h"
#include "sync/account.h"
#include "sync/conflict_settling.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::ConflictItem;
using calsync::ErrorKind;
using calsync::Keep;
using calsync::SyncError;
using calsync::SyncReport;

constexpr const char* kUid = "a@vespria";
constexpr const char* kPath = "/cal/a@vespria.ics";

enum class Change { Changed, Deleted };

struct SettleCase {
  const char* name;
  bool etags;
  Change here;
  Change there;
  Keep keep;
};

class ConflictSettling : public TempDirTest, public testing::WithParamInterface<SettleCase> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    server_ = std::make_unique<FakeDavServer>([this](const HttpRequest& r) { return calendar_.handle(r); });
    calendar_.etags = GetParam().etags;
    local_.held[kUid] = EventText(kUid, "Dentist");
  }

  calsync::Account MakeAccount() const {
    calsync::Account account = BareCalendarAccount(*server_);
    account.user = "ann";
    account.password = "pw";
    return account;
  }

  SyncReport Sync() {
    const calsync::Account account = MakeAccount();
    calsync::CalDavClient client(account);
    calsync::SyncOptions options;
    options.collection = account.calendar;
    options.statePath = calsync::SyncStatePath(data_, calsync::AccountKey(account).toStdString());
    local_.conflicts.clear();
    return calsync::RunSync(client, local_, options);
  }

  SyncError Settle(const ConflictItem& conflict, Keep keep) {
    calsync::CalDavClient client(MakeAccount());
    return calsync::Await<SyncError>([&](auto done) {
      calsync::SettleConflict(client, local_, MakeAccount().calendar, conflict, keep, done);
    });
  }

  // Both sides changed since a sync that left them the same.
  ConflictItem MakeConflict() {
    const SyncReport first = Sync();
    EXPECT_TRUE(first.ok()) << first.error.text.toStdString();
    const SettleCase& c = GetParam();
    if (c.here == Change::Changed) {
      local_.held[kUid] = EventText(kUid, "Dentist, mine");
    } else {
      local_.held.erase(kUid);
    }
    if (c.there == Change::Changed) {
      calendar_.resources[kPath] = QByteArray::fromStdString(EventText(kUid, "Dentist, theirs"));
    } else {
      calendar_.resources.remove(kPath);
    }
    const SyncReport second = Sync();
    EXPECT_TRUE(second.ok()) << second.error.text.toStdString();
    EXPECT_EQ(local_.conflicts.size(), 1u);
    return local_.conflicts.empty() ? ConflictItem{} : local_.conflicts.front();
  }

  std::optional<std::string> Local() const {
    const auto it = local_.held.find(kUid);
    return it == local_.held.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<std::string> Server() const {
    if (!calendar_.resources.contains(kPath)) return std::nullopt;
    return calendar_.resources.value(kPath).toStdString();
  }

  BareCalendar calendar_;
  std::unique_ptr<FakeDavServer> server_;
  calsync::MemoryLocalSide local_;
};

TEST_P(ConflictSettling, BothSidesHoldTheKeptVersionAndTheNextSyncsAskNothing) {
  const SettleCase& c = GetParam();
  const ConflictItem conflict = MakeConflict();
  ASSERT_EQ(conflict.uid, kUid);
  EXPECT_EQ(conflict.href, kPath) << "where the server holds it, or held it";
  if (c.etags && c.there == Change::Changed) {
    EXPECT_EQ(conflict.etag, BareCalendar::EtagOf(calendar_.resources.value(kPath)).toStdString());
  }
  const std::optional<std::string> kept = c.keep == Keep::Here ? Local() : Server();

  const SyncError settled = Settle(conflict, c.keep);
  ASSERT_TRUE(settled.ok()) << settled.text.toStdString();
  EXPECT_EQ(Local().has_value(), kept.has_value());
  EXPECT_EQ(Server().has_value(), kept.has_value());
  if (kept) {
    // The server's copy of ours, or ours of the server's: the same event.
    EXPECT_NE(Local()->find(c.keep == Keep::Here ? "mine" : "theirs"), std::string::npos);
    EXPECT_NE(Server()->find(c.keep == Keep::Here ? "mine" : "theirs"), std::string::npos);
  }

  const SyncReport next = Sync();
  ASSERT_TRUE(next.ok()) << next.error.text.toStdString();
  EXPECT_TRUE(next.conflicts.empty());
  EXPECT_EQ(next.uploadedNew + next.uploadedChanged + next.deletedOnServer + next.takenFromServer +
                next.deletedLocally,
            0)
      << next.summary();
  const int serverWrites = calendar_.writes;
  const int localWrites = local_.writes;
  const SyncReport after = Sync();
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after.summary(), "nothing to do");
  EXPECT_EQ(calendar_.writes, serverWrites);
  EXPECT_EQ(local_.writes, localWrites);
}

// Keeping the version here, where the server still holds one.
class ChangedAgain : public ConflictSettling {};

TEST_P(ChangedAgain, KeepingHereNeverWritesOverAServerThatChangedAgain) {
  const ConflictItem conflict = MakeConflict();
  const QByteArray again = QByteArray::fromStdString(EventText(kUid, "Dentist, theirs again"));
  calendar_.resources[kPath] = again;
  const int writes = calendar_.writes;

  const SyncError settled = Settle(conflict, Keep::Here);
  EXPECT_EQ(settled.kind, ErrorKind::ChangedOnServer) << settled.text.toStdString();
  EXPECT_EQ(calendar_.resources.value(kPath), again);
  EXPECT_EQ(calendar_.writes, writes);
  // Still both changed: the next sync asks again, now with the newer text.
  ASSERT_TRUE(Sync().ok());
  ASSERT_EQ(local_.conflicts.size(), 1u);
  EXPECT_NE(local_.conflicts.front().serverText.find("theirs again"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConflictSettling,
    testing::Values(SettleCase{"HereChangedThereChangedKeepHere", true, Change::Changed, Change::Changed, Keep::Here},
                    SettleCase{"HereChangedThereChangedKeepServer", true, Change::Changed, Change::Changed, Keep::Server},
                    SettleCase{"HereDeletedThereChangedKeepHere", true, Change::Deleted, Change::Changed, Keep::Here},
                    SettleCase{"HereDeletedThereChangedKeepServer", true, Change::Deleted, Change::Changed, Keep::Server},
                    SettleCase{"HereChangedThereDeletedKeepHere", true, Change::Changed, Change::Deleted, Keep::Here},
                    SettleCase{"HereChangedThereDeletedKeepServer", true, Change::Changed, Change::Deleted, Keep::Server},
                    SettleCase{"NoEtagsKeepHere", false, Change::Changed, Change::Changed, Keep::Here},
                    SettleCase{"NoEtagsDeletedHereKeepHere", false, Change::Deleted, Change::Changed, Keep::Here},
                    SettleCase{"NoEtagsKeepServer", false, Change::Changed, Change::Changed, Keep::Server}),
    [](const testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedAgain,
    testing::Values(SettleCase{"Etags", true, Change::Changed, Change::Changed, Keep::Here},
                    SettleCase{"EtagsDeletedHere", true, Change::Deleted, Change::Changed, Keep::Here},
                    SettleCase{"NoEtags", false, Change::Changed, Change::Changed, Keep::Here},
                    SettleCase{"NoEtagsDeletedHere", false, Change::Deleted, Change::Changed, Keep::Here}),
    [](const testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace calsync_test
