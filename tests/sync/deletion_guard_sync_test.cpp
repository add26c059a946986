// A side emptied wholesale (a data folder moved away, a calendar made again
// empty at the same address) is not taken as the user's wish: the sync
// deletes nothing on the other side, keeps its token and state, and says so
// in report.guard, until a sync that allows it.
#include <QUrl>

#include "sync/account.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::SyncReport;

constexpr int kItems = 8;

enum class Emptied { Here, OnServer };

struct GuardCase {
  const char* name;
  Emptied emptied;
  int gone;           // items the emptied side lost
  bool guardTrips;    // most of the side: the sync holds back
};

class DeletionGuardSync : public TempDirTest, public ::testing::WithParamInterface<GuardCase> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    calendar_.etags = true;
    calendar_.syncTokens = true;
    server_ = std::make_unique<FakeDavServer>([this](const HttpRequest& r) { return calendar_.handle(r); });
    for (int i = 0; i < kItems; ++i) {
      const std::string uid = "n" + std::to_string(i) + "@vespria";
      local_.held[uid] = EventText(uid, "Note " + std::to_string(i), "2026121" + std::to_string(i) + "T093000");
    }
  }

  SyncReport Sync(bool allowMassDeletion = false, int* writes = nullptr) {
    const calsync::Account account = BareCalendarAccount(*server_);
    calsync::CalDavClient client(account);
    calsync::SyncOptions options;
    options.collection = account.calendar;
    options.statePath = StatePath();
    options.allowMassDeletion = allowMassDeletion;
    const SyncReport report = calsync::RunSync(client, local_, options);
    if (writes) *writes = client.transport().writesSent();
    return report;
  }

  std::string StatePath() const {
    return calsync::SyncStatePath(data_, calsync::AccountKey(BareCalendarAccount(*server_)).toStdString());
  }

  // Takes the first `gone` items away from the side the case empties.
  void Empty(const GuardCase& c) {
    for (int i = 0; i < c.gone; ++i) {
      const std::string uid = "n" + std::to_string(i) + "@vespria";
      if (c.emptied == Emptied::Here) {
        local_.held.erase(uid);
      } else {
        calendar_.resources.remove(QByteArray(BareCalendar::kPath) + QByteArray::fromStdString(uid) + ".ics");
      }
    }
  }

  int Deleted(const SyncReport& report, Emptied emptied) const {
    return emptied == Emptied::Here ? report.deletedOnServer : report.deletedLocally;
  }

  BareCalendar calendar_;
  std::unique_ptr<FakeDavServer> server_;
  calsync::MemoryLocalSide local_;
};

TEST_P(DeletionGuardSync, MostOfASideGoneDeletesNothingUntilAllowed) {
  const GuardCase c = GetParam();
  ASSERT_TRUE(Sync().ok());
  ASSERT_EQ(calendar_.resources.size(), kItems);
  const std::string stateBefore = ReadFile(StatePath());
  Empty(c);
  const auto serverBefore = calendar_.resources;
  const auto localBefore = local_.held;
  local_.writes = 0;

  int writes = -1;
  const SyncReport held = Sync(false, &writes);
  ASSERT_TRUE(held.ok()) << held.error.text.toStdString();
  EXPECT_EQ(held.guard.tripped, c.guardTrips);
  if (!c.guardTrips) {
    EXPECT_EQ(Deleted(held, c.emptied), c.gone);
    return;
  }
  EXPECT_EQ(held.guard.wouldDelete, c.gone);
  EXPECT_EQ(held.guard.had, kItems);
  EXPECT_EQ(held.guard.onServer, c.emptied == Emptied::Here);
  // Nothing anywhere: no deletion, no other write, the old token and state.
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(local_.writes, 0);
  EXPECT_EQ(calendar_.resources, serverBefore);
  EXPECT_EQ(local_.held, localBefore);
  EXPECT_FALSE(held.tokenAdvanced);
  EXPECT_FALSE(held.stateSaved);
  EXPECT_EQ(ReadFile(StatePath()), stateBefore);

  // Asked again, the same: nothing was taken as done.
  EXPECT_TRUE(Sync().guard.tripped);

  // Allowed: the deletions go through, the guard says what they were.
  const SyncReport allowed = Sync(true);
  ASSERT_TRUE(allowed.ok()) << allowed.error.text.toStdString();
  EXPECT_FALSE(allowed.guard.tripped);
  EXPECT_EQ(allowed.guard.wouldDelete, c.gone);
  EXPECT_EQ(Deleted(allowed, c.emptied), c.gone);
  EXPECT_EQ(calendar_.resources.size(), kItems - c.gone);
  EXPECT_EQ(local_.held.size(), static_cast<std::size_t>(kItems - c.gone));
  EXPECT_FALSE(Sync().guard.tripped);
}

// The guard weighs what a side holds now of what the last sync shared:
// after the phone deleted six of the eight, this side emptied would delete
// the other two, all the server holds, so it asks.
TEST_F(DeletionGuardSync, WhatTheOtherSideDeletedSinceIsNotWeighed) {
  ASSERT_TRUE(Sync().ok());
  Empty(GuardCase{"PhoneDeletedSix", Emptied::OnServer, 6, false});
  local_.held.clear();
  const auto serverBefore = calendar_.resources;
  const SyncReport held = Sync();
  ASSERT_TRUE(held.ok()) << held.error.text.toStdString();
  EXPECT_TRUE(held.guard.tripped);
  EXPECT_TRUE(held.guard.onServer);
  EXPECT_EQ(held.guard.wouldDelete, 2);
  EXPECT_EQ(held.guard.had, 2);
  EXPECT_EQ(calendar_.resources, serverBefore);
}

const GuardCase kGuardCases[] = {
    {"DataHereDeletedWholesale", Emptied::Here, kItems, true},
    {"CalendarEmptiedOnTheServer", Emptied::OnServer, kItems, true},
    {"MostOfTheDataHereGone", Emptied::Here, 6, true},
    {"MostOfTheCalendarGone", Emptied::OnServer, 6, true},
    {"AFewDeletedHere", Emptied::Here, 2, false},
    {"AFewDeletedOnTheServer", Emptied::OnServer, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Sides, DeletionGuardSync, ::testing::ValuesIn(kGuardCases),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calsync_test
