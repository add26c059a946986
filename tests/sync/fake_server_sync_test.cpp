// Syncs against a small server of our own, for what real servers do not do
// on demand: no ETags and no sync-collection, an answer cut short, a 500, a
// 412 between the listing and the PUT, no answer at all, a refused password.
#include <QUrl>

#include "sync/resource_text.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_server_fixture.h"

namespace calsync_test {
namespace {

using calsync::Account;
using calsync::CalDavClient;
using calsync::ErrorKind;
using calsync::SyncOptions;
using calsync::SyncReport;

// The server sends no ETag and has no sync-collection: every sync compares
// the texts, and repeated syncs neither duplicate nor write.
TEST_F(FakeServerSync, AServerWithoutEtagsOrSyncTokensGetsNoDuplicates) {
  SyncReport first = Sync();
  ASSERT_TRUE(first.ok()) << first.error.text.toStdString();
  EXPECT_EQ(first.uploadedNew, 2);
  EXPECT_EQ(calendar_.resources.size(), 2);
  for (int round = 0; round < 3; ++round) {
    int writes = -1;
    const SyncReport again = Sync(&writes);
    ASSERT_TRUE(again.ok()) << again.error.text.toStdString();
    EXPECT_EQ(writes, 0) << "round " << round;
    EXPECT_EQ(local_.writes, 0);
    EXPECT_EQ(again.summary(), "nothing to do");
    EXPECT_EQ(calendar_.resources.size(), 2);
  }
  // The other device changes a text: the next sync takes it, once.
  calendar_.resources["/cal/a@vespria.ics"] = QByteArray::fromStdString(EventText("a@vespria", "Dentist at 10"));
  const SyncReport taken = Sync();
  EXPECT_EQ(taken.takenFromServer, 1);
  EXPECT_EQ(calsync::ComparableText(local_.held["a@vespria"]),
            calsync::ComparableText(EventText("a@vespria", "Dentist at 10")));
  // A local change goes up after the text was compared again (no ETag to match).
  local_.held["b@vespria"] = RepeatText("b@vespria", "Choir and tea");
  int writes = -1;
  const SyncReport up = Sync(&writes);
  EXPECT_EQ(up.uploadedChanged, 1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(calendar_.resources["/cal/b@vespria.ics"], QByteArray::fromStdString(RepeatText("b@vespria", "Choir and tea")));
  EXPECT_EQ(calendar_.resources.size(), 2);
}

TEST_F(FakeServerSync, UploadsUseIfNoneMatchAndResourceNamesFromTheUid) {
  ASSERT_TRUE(Sync().ok());
  int puts = 0;
  for (const HttpRequest& request : server_->requests) {
    if (request.method != "PUT") continue;
    ++puts;
    EXPECT_EQ(request.headers.value("if-none-match"), "*");
    EXPECT_FALSE(request.headers.contains("if-match"));
    EXPECT_TRUE(request.path == "/cal/a@vespria.ics" || request.path == "/cal/b@vespria.ics")
        << request.path.toStdString();
  }
  EXPECT_EQ(puts, 2);
}

// Faults that strike the listing: nothing is deleted on either side, the
// state keeps its token and bytes, and the next sync picks up cleanly.
TEST_F(FakeServerSync, ABrokenAnswerDeletesNothingAndKeepsTheState) {
  ASSERT_TRUE(Sync().ok());
  const std::string stateBefore = StateBytes();
  ASSERT_FALSE(stateBefore.empty());
  struct Fault {
    const char* name;
    ErrorKind kind;
    std::function<HttpResponse(HttpResponse)> spoil;
  };
  const Fault faults[] = {
      {"cut after the head", ErrorKind::Unreadable,
       [](HttpResponse r) { r.cutAfter = 60; return r; }},
      {"cut in the body", ErrorKind::Unreadable,
       [](HttpResponse r) { r.cutAfter = 200 + static_cast<int>(r.body.size()) / 2; return r; }},
      {"500", ErrorKind::ServerFailed,
       [](HttpResponse) { return HttpResponse{500, "Internal Server Error", {}, "oops", -1, false}; }},
      {"503", ErrorKind::ServerFailed,
       [](HttpResponse) { return HttpResponse{503, "Service Unavailable", {}, {}, -1, false}; }},
      {"207 of HTML", ErrorKind::Unreadable,
       [](HttpResponse r) { r.body = "<html><body>Maintenance</body></html>"; return r; }},
      {"207 empty", ErrorKind::Unreadable, [](HttpResponse r) { r.body.clear(); return r; }},
      {"collection gone", ErrorKind::CalendarGone,
       [](HttpResponse) { return HttpResponse{404, "Not Found", {}, {}, -1, false}; }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    server_->setHandler([this, &fault](const HttpRequest& r) {
      HttpResponse response = calendar_.handle(r);
      return r.method == "PROPFIND" ? fault.spoil(response) : response;
    });
    const auto heldBefore = local_.held;
    const auto resourcesBefore = calendar_.resources;
    int writes = -1;
    const SyncReport report = Sync(&writes);
    EXPECT_EQ(report.error.kind, fault.kind) << report.error.text.toStdString();
    EXPECT_FALSE(report.error.text.isEmpty());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(local_.held, heldBefore);
    EXPECT_EQ(calendar_.resources, resourcesBefore);
    EXPECT_FALSE(report.stateSaved);
    EXPECT_EQ(StateBytes(), stateBefore);
  }
  // The server is well again: nothing to do, nothing duplicated.
  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  int writes = -1;
  const SyncReport healed = Sync(&writes);
  ASSERT_TRUE(healed.ok()) << healed.error.text.toStdString();
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(calendar_.resources.size(), 2);
  EXPECT_EQ(local_.held.size(), 2u);
}

// The multiget's answer is cut: nothing is taken, nothing deleted.
TEST_F(FakeServerSync, ACutFetchTakesNothing) {
  ASSERT_TRUE(Sync().ok());
  calendar_.resources["/cal/c@x.ics"] = QByteArray::fromStdString(EventText("c@x", "New there"));
  calendar_.resources.remove("/cal/a@vespria.ics");
  server_->setHandler([this](const HttpRequest& r) {
    HttpResponse response = calendar_.handle(r);
    if (r.method == "REPORT") response.cutAfter = 150;
    return response;
  });
  const SyncReport report = Sync();
  EXPECT_EQ(report.error.kind, ErrorKind::Unreadable);
  EXPECT_EQ(local_.held.size(), 2u);
  EXPECT_TRUE(local_.held.count("a@vespria"));
  EXPECT_EQ(local_.writes, 0);
}

// The server dies in the middle of the uploads: it stored the second item
// but its answer never came. The next sync finds it by its UID and its
// text: nothing is sent twice, nothing is lost, and a third writes nothing.
TEST_F(FakeServerSync, AServerThatDiesAmongTheUploadsLeavesNoDuplicate) {
  calendar_.etags = true;
  local_.held["c@vespria"] = AllDayText("c@vespria", "Christmas Eve");
  int puts = 0;
  bool dead = false;
  server_->setHandler([&](const HttpRequest& r) {
    HttpResponse nothing;
    nothing.cutAfter = 0;
    if (dead) return nothing;  // takes connections, does nothing with them
    HttpResponse response = calendar_.handle(r);
    if (r.method == "PUT" && ++puts == 2) {
      dead = true;  // stored, then gone
      response.cutAfter = 5;
    }
    return response;
  });
  const SyncReport broken = Sync();
  EXPECT_EQ(broken.error.kind, ErrorKind::Unreadable) << broken.error.text.toStdString();
  EXPECT_EQ(broken.uploadedNew, 1);
  EXPECT_TRUE(broken.stateSaved);  // what was done is kept
  EXPECT_EQ(calendar_.resources.size(), 2);

  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  int writes = -1;
  const SyncReport healed = Sync(&writes);
  ASSERT_TRUE(healed.ok()) << healed.error.text.toStdString();
  EXPECT_EQ(healed.matched, 1);
  EXPECT_EQ(healed.uploadedNew, 1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(calendar_.resources.size(), 3);
  EXPECT_EQ(local_.held.size(), 3u);
  EXPECT_TRUE(Sync(&writes).ok());
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(local_.writes, 0);
}

TEST_F(FakeServerSync, NoAnswerIsATimeoutThatChangesNothing) {
  server_->setHandler([](const HttpRequest&) { return HttpResponse{200, "OK", {}, {}, -1, true}; });
  const SyncReport report = Sync(nullptr, 500);
  EXPECT_EQ(report.error.kind, ErrorKind::Timeout);
  EXPECT_NE(report.error.text.indexOf("did not answer within 1 seconds"), -1)
      << report.error.text.toStdString();
  EXPECT_FALSE(report.stateSaved);
  EXPECT_TRUE(calendar_.resources.isEmpty());
}

TEST_F(FakeServerSync, ARefusedPasswordIsToldWithoutThePassword) {
  server_->setHandler([](const HttpRequest&) {
    return HttpResponse{401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"cal\""}}, {}, -1, false};
  });
  const SyncReport report = Sync();
  EXPECT_EQ(report.error.kind, ErrorKind::WrongPassword);
  EXPECT_EQ(report.error.text, calsync::WrongPasswordText());
  EXPECT_EQ(report.error.text.indexOf(kPassword), -1);
  EXPECT_FALSE(report.stateSaved);
  EXPECT_EQ(local_.writes, 0);
  // The password went in the header only, as Basic.
  ASSERT_FALSE(server_->requests.isEmpty());
  const HttpRequest& sent = server_->requests.front();
  EXPECT_EQ(sent.headers.value("authorization"),
            "Basic " + QByteArray(QByteArray("ann:") + kPassword).toBase64());
  EXPECT_FALSE(sent.path.contains(kPassword));
}

// A change on the server between our listing and our PUT: the 412 brings the
// server's version, and the item is decided again: here a conflict.
TEST_F(FakeServerSync, AChangeBetweenListingAndPutIsAConflictNotAnOverwrite) {
  calendar_.etags = true;
  ASSERT_TRUE(Sync().ok());
  local_.held["a@vespria"] = EventText("a@vespria", "Dentist, mine");
  const QByteArray theirs = QByteArray::fromStdString(EventText("a@vespria", "Dentist, theirs"));
  server_->setHandler([&](const HttpRequest& r) {
    // The other device writes just before our PUT arrives.
    if (r.method == "PUT") calendar_.resources["/cal/a@vespria.ics"] = theirs;
    return calendar_.handle(r);
  });
  const SyncReport report = Sync();
  EXPECT_TRUE(report.ok()) << report.error.text.toStdString();
  ASSERT_EQ(report.conflicts.size(), 1u);
  EXPECT_EQ(report.conflicts.front(), "a@vespria");
  EXPECT_EQ(calendar_.resources["/cal/a@vespria.ics"], theirs);
  EXPECT_EQ(local_.held["a@vespria"], EventText("a@vespria", "Dentist, mine"));
  ASSERT_EQ(local_.conflicts.size(), 1u);
  EXPECT_EQ(local_.conflicts.front().serverText, theirs.toStdString());
  bool matched = false;
  for (const HttpRequest& request : server_->requests) {
    if (request.method == "PUT") matched = request.headers.value("if-match") == BareCalendar::EtagOf(
        QByteArray::fromStdString(EventText("a@vespria", "Dentist")));
  }
  EXPECT_TRUE(matched) << "the PUT names the ETag last seen";
}

TEST_F(FakeServerSync, WithEtagsTheSecondSyncFetchesNothing) {
  calendar_.etags = true;
  ASSERT_TRUE(Sync().ok());
  server_->requests.clear();
  int writes = -1;
  ASSERT_TRUE(Sync(&writes).ok());
  EXPECT_EQ(writes, 0);
  ASSERT_EQ(server_->requests.size(), 2) << "a sync-collection refused, then a PROPFIND";
  EXPECT_EQ(server_->requests[1].method, "PROPFIND");
}

// A sync that wrote takes a token from after its own writes, so the next
// with nothing changed is one request and saves nothing; but a change from
// elsewhere in between keeps the older token, and the next sync takes it.
TEST_F(FakeServerSync, ATokenFromAfterOurWritesNeverHidesAnotherDevicesChange) {
  calendar_.etags = true;
  calendar_.syncTokens = true;
  ASSERT_TRUE(Sync().ok());
  const std::string state = StateBytes();
  server_->requests.clear();
  int writes = -1;
  const SyncReport quiet = Sync(&writes);
  ASSERT_TRUE(quiet.ok()) << quiet.error.text.toStdString();
  EXPECT_EQ(quiet.summary(), "nothing to do");
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(server_->requests.size(), 1) << "the changes since the token, none";
  EXPECT_EQ(StateBytes(), state);

  local_.held["a@vespria"] = EventText("a@vespria", "Dentist, moved");
  const QByteArray lunch = QByteArray::fromStdString(EventText("lunch@phone", "Lunch"));
  server_->setHandler([&](const HttpRequest& r) {
    // The phone adds its lunch while our change goes up.
    if (r.method == "PUT") calendar_.resources["/cal/lunch.ics"] = lunch;
    return calendar_.handle(r);
  });
  const SyncReport changed = Sync();
  ASSERT_TRUE(changed.ok()) << changed.error.text.toStdString();
  EXPECT_EQ(changed.uploadedChanged, 1);
  EXPECT_EQ(changed.takenFromServer, 0);
  const SyncReport next = Sync();
  ASSERT_TRUE(next.ok()) << next.error.text.toStdString();
  EXPECT_EQ(next.summary(), "1 taken from the server");
  EXPECT_EQ(calsync::ComparableText(local_.held["lunch@phone"]), calsync::ComparableText(lunch.toStdString()));
}

TEST_F(FakeServerSync, AFullServerIsAQuotaError) {
  server_->setHandler([this](const HttpRequest& r) {
    if (r.method == "PUT") return HttpResponse{507, "Insufficient Storage", {}, {}, -1, false};
    return calendar_.handle(r);
  });
  const SyncReport report = Sync();
  EXPECT_EQ(report.error.kind, ErrorKind::Quota);
  EXPECT_NE(report.error.text.indexOf("no room"), -1);
  EXPECT_EQ(local_.held.size(), 2u);
}

// Several uploads are out at once: one refused for want of room ends the
// sync, but only once the others are answered, and what they did is kept.
TEST_F(FakeServerSync, AFailureAmongRequestsOutKeepsWhatTheOthersDid) {
  calendar_.etags = true;
  for (const char* uid : {"c@vespria", "d@vespria", "e@vespria", "f@vespria"}) local_.held[uid] = EventText(uid, uid);
  int puts = 0;
  server_->setHandler([&](const HttpRequest& r) {
    if (r.method == "PUT" && ++puts == 2) return HttpResponse{507, "Insufficient Storage", {}, {}, -1, false};
    return calendar_.handle(r);
  });
  const SyncReport full = Sync();
  EXPECT_EQ(full.error.kind, ErrorKind::Quota);
  EXPECT_TRUE(full.stateSaved);
  const int stored = static_cast<int>(calendar_.resources.size());
  // Which uploads were out when the refusal came depends on timing; each of
  // them is answered and counted before the sync ends.
  EXPECT_EQ(full.uploadedNew, stored) << "every answer that came is counted";
  EXPECT_LE(stored, 5);

  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  const SyncReport healed = Sync();
  ASSERT_TRUE(healed.ok()) << healed.error.text.toStdString();
  EXPECT_EQ(healed.uploadedNew, 6 - stored);
  EXPECT_EQ(healed.matched, 0) << "the uploads before the failure were kept in the state";
  EXPECT_EQ(calendar_.resources.size(), 6);
}

TEST_F(FakeServerSync, ADamagedStateIsRebuiltWithoutDuplicates) {
  ASSERT_TRUE(Sync().ok());
  const std::string path = Options(MakeAccount()).statePath;
  std::string damaged = StateBytes();
  damaged.resize(damaged.size() / 2);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
  calendar_.resources["/cal/c@x.ics"] = QByteArray::fromStdString(EventText("c@x", "From the phone"));
  int writes = -1;
  const SyncReport report = Sync(&writes);
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_TRUE(report.rebuilt);
  EXPECT_NE(report.rebuildReason.find("damaged"), std::string::npos);
  EXPECT_EQ(report.matched, 2);
  EXPECT_EQ(report.takenFromServer, 1);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(calendar_.resources.size(), 3);
  EXPECT_EQ(local_.held.size(), 3u);
  EXPECT_EQ(calsync::LoadSyncState(path).status, calsync::StateLoad::Read);
  int again = -1;
  EXPECT_TRUE(Sync(&again).ok());
  EXPECT_EQ(again, 0);
}

TEST_F(FakeServerSync, DiaryDaysStayLocalWhereTheCalendarTakesNoJournals) {
  local_.held["d@vespria"] = JournalText("d@vespria", "A quiet day");
  const Account account = MakeAccount();
  CalDavClient client(account);
  SyncOptions options = Options(account);
  options.takesJournals = false;
  const SyncReport report = calsync::RunSync(client, local_, options);
  ASSERT_TRUE(report.ok());
  EXPECT_EQ(report.uploadedNew, 2);
  EXPECT_EQ(report.journalsKeptLocal, 1);
  EXPECT_NE(report.summary().find("1 diary days stay here"), std::string::npos);
  EXPECT_EQ(calendar_.resources.size(), 2);
}

}  // namespace
}  // namespace calsync_test
