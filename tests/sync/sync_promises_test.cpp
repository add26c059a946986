// The sync's promises about what it leaves for the next sync: the old token
// after a failure, an item it could not read left alone, and nothing
// written again after a sync whose only writes were deletions, and items
// made since a token that stays seen gone when the listing cannot name them.
#include "sync/resource_text.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_server_fixture.h"

namespace calsync_test {
namespace {

using calsync::SyncReport;

std::string TokenIn(const std::string& statePath) {
  return calsync::LoadSyncState(statePath).state.syncToken;
}

// An upload refused part way: what was read is kept in the state, but the
// token stays where it was, so the next sync lists the same changes again.
TEST_F(FakeServerSync, ASyncThatFailsPartWayKeepsTheOldToken) {
  calendar_.etags = true;
  calendar_.syncTokens = true;
  ASSERT_TRUE(Sync().ok());
  const std::string path = Options(MakeAccount()).statePath;
  const std::string token = TokenIn(path);
  ASSERT_FALSE(token.empty());
  calendar_.resources["/cal/lunch.ics"] =
      QByteArray::fromStdString(EventText("lunch@phone", "Lunch"));
  local_.held["b@vespria"] = RepeatText("b@vespria", "Choir and tea");
  server_->setHandler([this](const HttpRequest& r) {
    if (r.method == "PUT") return HttpResponse{500, "Internal Server Error", {}, {}, -1, false};
    return calendar_.handle(r);
  });
  const SyncReport failed = Sync();
  EXPECT_FALSE(failed.ok());
  EXPECT_FALSE(failed.tokenAdvanced);
  EXPECT_EQ(TokenIn(path), token);

  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  const SyncReport healed = Sync();
  ASSERT_TRUE(healed.ok()) << healed.error.text.toStdString();
  EXPECT_EQ(healed.uploadedChanged, 1);
  EXPECT_TRUE(local_.held.count("lunch@phone"));
}

// The server lists an item whose text it then does not give, or gives
// unreadable: nothing happens to it here, and once readable it comes in.
TEST_F(FakeServerSync, AnItemThatCouldNotBeReadIsLeftAlone) {
  calendar_.etags = true;
  const QByteArray phone =
      QByteArray::fromStdString(EventText("a@vespria", "Dentist, from the phone"));
  struct Fault {
    const char* name;
    bool unreadable;  // else missing from the fetch
  };
  for (const Fault fault : {Fault{"unreadable text", true}, Fault{"text not given", false}}) {
    SCOPED_TRACE(fault.name);
    std::filesystem::remove(Options(MakeAccount()).statePath);
    local_.held = {{"a@vespria", EventText("a@vespria", "Dentist")},
                   {"b@vespria", RepeatText("b@vespria", "Choir")}};
    calendar_.resources.clear();
    ASSERT_TRUE(Sync().ok());
    const QByteArray kPath = "/cal/a@vespria.ics";
    calendar_.resources[kPath] =
        fault.unreadable ? QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEV") : phone;
    server_->setHandler([&](const HttpRequest& r) {
      if (fault.unreadable || r.method != "REPORT") return calendar_.handle(r);
      const QByteArray held = calendar_.resources.take(kPath);
      HttpResponse response = calendar_.handle(r);
      calendar_.resources[kPath] = held;
      return response;
    });
    const auto heldBefore = local_.held;
    local_.writes = 0;
    const SyncReport report = Sync();
    EXPECT_EQ(local_.held, heldBefore);
    EXPECT_EQ(local_.writes, 0);
    EXPECT_EQ(report.deletedLocally, 0);
    EXPECT_FALSE(report.problems.empty());
    EXPECT_FALSE(report.tokenAdvanced);

    calendar_.resources[kPath] = phone;
    server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
    const SyncReport healed = Sync();
    ASSERT_TRUE(healed.ok()) << healed.error.text.toStdString();
    EXPECT_EQ(healed.takenFromServer, 1);
    EXPECT_EQ(calsync::ComparableText(local_.held["a@vespria"]),
              calsync::ComparableText(phone.toStdString()));
  }
}

// Deletions are this sync's own writes: the token it keeps is from after
// them, so the next sync with nothing changed writes nothing, state included.
TEST_F(FakeServerSync, ASyncAfterOnlyDeletionsWritesNothing) {
  calendar_.etags = true;
  calendar_.syncTokens = true;
  ASSERT_TRUE(Sync().ok());
  local_.held.erase("a@vespria");
  const SyncReport deleting = Sync();
  ASSERT_TRUE(deleting.ok()) << deleting.error.text.toStdString();
  EXPECT_EQ(deleting.deletedOnServer, 1);
  const std::string state = StateBytes();
  int writes = -1;
  const SyncReport again = Sync(&writes);
  ASSERT_TRUE(again.ok()) << again.error.text.toStdString();
  EXPECT_EQ(again.summary(), "nothing to do");
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(again.stateSaved);
  EXPECT_EQ(StateBytes(), state);
}

// The phone adds a note while our upload goes up, so the token kept is from
// before our upload; the phone then deletes what we sent. The next listing
// since that token names our item nowhere: it is gone, and goes here too.
TEST_F(FakeServerSync, AnItemWeMadeSinceTheTokenAndDeletedThereGoesHere) {
  calendar_.etags = true;
  calendar_.syncTokens = true;
  ASSERT_TRUE(Sync().ok());
  local_.held["c@vespria"] = EventText("c@vespria", "Concert");
  server_->setHandler([this](const HttpRequest& r) {
    if (r.method == "PUT") {
      calendar_.resources["/cal/lunch.ics"] =
          QByteArray::fromStdString(EventText("lunch@phone", "Lunch"));
    }
    return calendar_.handle(r);
  });
  const SyncReport sent = Sync();
  ASSERT_TRUE(sent.ok()) << sent.error.text.toStdString();
  EXPECT_EQ(sent.uploadedNew, 1);
  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  ASSERT_EQ(calendar_.resources.remove("/cal/c@vespria.ics"), 1);
  const SyncReport after = Sync();
  ASSERT_TRUE(after.ok()) << after.error.text.toStdString();
  EXPECT_EQ(after.deletedLocally, 1);
  EXPECT_FALSE(local_.held.count("c@vespria"));
  EXPECT_TRUE(local_.held.count("lunch@phone"));
}

// A conflict keeps the old token; the phone's new note taken in that same
// sync and then deleted on the phone is named nowhere by the next listing
// since that token (made and deleted since it): it is gone, and goes here
// too; the sync after that, with the conflict still open, writes nothing.
TEST_F(FakeServerSync, AnItemTakenWhileTheTokenStaysAndDeletedThereGoesHere) {
  calendar_.etags = true;
  calendar_.syncTokens = true;
  ASSERT_TRUE(Sync().ok());
  local_.held["a@vespria"] = EventText("a@vespria", "Dentist, mine");
  calendar_.resources["/cal/n1.ics"] = QByteArray::fromStdString(EventText("n1@phone", "Lunch"));
  server_->setHandler([this](const HttpRequest& r) {
    // The phone changes our note just before our PUT: a 412, a conflict.
    if (r.method == "PUT") {
      calendar_.resources["/cal/a@vespria.ics"] =
          QByteArray::fromStdString(EventText("a@vespria", "Dentist, theirs"));
    }
    return calendar_.handle(r);
  });
  const SyncReport taken = Sync();
  ASSERT_TRUE(taken.ok()) << taken.error.text.toStdString();
  ASSERT_EQ(taken.conflicts.size(), 1u);
  EXPECT_EQ(taken.takenFromServer, 1);
  EXPECT_FALSE(taken.tokenAdvanced);
  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  ASSERT_EQ(calendar_.resources.remove("/cal/n1.ics"), 1);
  const SyncReport after = Sync();
  ASSERT_TRUE(after.ok()) << after.error.text.toStdString();
  EXPECT_EQ(after.deletedLocally, 1);
  EXPECT_FALSE(local_.held.count("n1@phone"));
  const std::string state = StateBytes();
  int writes = -1;
  const SyncReport again = Sync(&writes);
  ASSERT_TRUE(again.ok()) << again.error.text.toStdString();
  EXPECT_EQ(again.conflicts.size(), 1u);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(again.stateSaved);
  EXPECT_EQ(StateBytes(), state);
}

}  // namespace
}  // namespace calsync_test
