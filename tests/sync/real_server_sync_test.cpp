// The same syncs against two real, independent CalDAV servers (Radicale and
// Xandikos) on 127.0.0.1, with python3-caldav as the other device.
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "sync/await.h"
#include "sync/account.h"
#include "sync/resource_text.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/caldav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::Account;
using calsync::CalDavClient;
using calsync::ErrorKind;
using calsync::SyncReport;

using calsync::Await;

// Each test gets a server of its own with one fresh calendar and four items held here. Sync()
// plays this device and Other() the second one, while ServerCount() looks at the server without
// the engine. Between two Sync() calls only the state file, local_ and the server carry anything
// over.
class RealServerSync : public TempDirTest, public ::testing::WithParamInterface<ServerKind> {
 protected:
  void SetUp() override {
    // The base goes first, because the server's folder below is built from root_.
    TempDirTest::SetUp();
    server_ = std::make_unique<CalDavServer>(GetParam(), QString::fromStdString((root_ / "server").string()));
    const QString started = server_->start();
    // start() returns an empty string on success and the reason otherwise. A fatal failure in
    // SetUp keeps the test body from running, so no test meets a server that is not up.
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    account_.server = server_->base();
    account_.user = server_->user();
    account_.password = server_->password();
    CalDavClient client(account_);
    // Await hands the callback to the client and returns what the callback was given, so the test
    // reads top to bottom. The calendar's address is taken from the answer, not put together here.
    const calsync::Made made = Await<calsync::Made>(
        [&](auto done) { client.makeCalendar(server_->home(), "Vespria", done); });
    ASSERT_TRUE(made.error.ok()) << made.error.text.toStdString();
    account_.calendar = made.url;

    // One item of each kind: timed, repeating, all-day and journal. The key in held and the UID
    // inside the text must be the same, and the counts of 4 in the tests below come from these
    // four.
    local_.held["20261217T093000-note@vespria"] = EventText("20261217T093000-note@vespria", "Dentist");
    local_.held["choir@vespria"] = RepeatText("choir@vespria", "Choir");
    local_.held["eve@vespria"] = AllDayText("eve@vespria", "Christmas Eve");
    local_.held["20261217-diary@vespria"] = JournalText("20261217-diary@vespria", "Snow all day");
  }

  // Built anew for each sync, so a test that changes account_ or allowMassDeletion_ sees it in the
  // next one. The state path follows from the account's key and stays the same from sync to sync.
  calsync::SyncOptions Options() const {
    calsync::SyncOptions options;
    options.collection = account_.calendar;
    options.statePath = calsync::SyncStatePath(data_, calsync::AccountKey(account_).toStdString());
    options.allowMassDeletion = allowMassDeletion_;
    return options;
  }

  // One sync with a client of its own; its requests and writes are counted.
  SyncReport Sync(int* requests = nullptr, int* writes = nullptr) {
    // With a new client each time the counters start at zero and cover this sync alone, and a
    // later sync can lean only on the state file for what it knew.
    CalDavClient client(account_);
    const SyncReport report = calsync::RunSync(client, local_, Options());
    if (requests) *requests = client.transport().requestsSent();
    if (writes) *writes = client.transport().writesSent();
    return report;
  }

  // The other device: python3-caldav, from Debian's python.
  QString Other(const QStringList& arguments) {
    // The second device runs as a process of its own. HOME points into the test's folder, so
    // settings in the user's home play no part, and the password goes by environment, which keeps
    // it out of the arguments printed on failure.
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(root_.string()));
    environment.insert("CALDAV_USER", account_.user);
    environment.insert("CALDAV_PASSWORD", account_.password);
    // The server is on this machine, so a proxy set for the user must not get these requests.
    environment.remove("http_proxy");
    environment.remove("https_proxy");
    python.setProcessEnvironment(environment);
    python.start("/usr/bin/python3",
                 QStringList{VESPRIA_OTHER_DEVICE, account_.calendar.toString()} + arguments);
    // Waits up to two minutes without running this thread's event loop, so the server has to
    // answer from outside it. A failure is recorded but does not end the test: the output so far
    // is still returned.
    const bool finished = python.waitForFinished(120000);
    const QString output = QString::fromUtf8(python.readAllStandardOutput());
    EXPECT_TRUE(finished && python.exitCode() == 0)
        << arguments.join(' ').toStdString() << ": " << python.readAllStandardError().toStdString();
    return output;
  }

  // Every resource in the calendar, by our own PROPFIND: duplicates show here.
  std::size_t ServerCount() {
    CalDavClient client(account_);
    const calsync::Listing listing =
        Await<calsync::Listing>([&](auto done) { client.listEtags(account_.calendar, done); });
    EXPECT_TRUE(listing.error.ok()) << listing.error.text.toStdString();
    return listing.resources.size();
  }

  // The value runs from behind the 8 characters of "SUMMARY:" to the line's end: found at 20 with
  // the newline at 33, "Choir" is 33 - 20 - 8 = 5 long. The UID must be held, or at() throws, and
  // its text needs a summary line.
  std::string Summary(const std::string& uid) const {
    const std::string text = calsync::ComparableText(local_.held.at(uid));
    const std::size_t at = text.find("SUMMARY:");
    return text.substr(at + 8, text.find('\n', at) - at - 8);
  }

  // A sync that must run clean and then a second that must write nothing.
  void SyncTwiceQuietly() {
    // The first sync may still write, to settle what the test left open. An ASSERT in here leaves
    // only this helper, and the calling test goes on to its next line.
    const SyncReport report = Sync();
    ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
    int requests = -1;
    int writes = -1;
    // local_.writes counts over the whole test, unlike the client's counter, so it is compared
    // with its value before the second sync.
    const int localWrites = local_.writes;
    const SyncReport again = Sync(&requests, &writes);
    ASSERT_TRUE(again.ok()) << again.error.text.toStdString();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(local_.writes, localWrites);
    EXPECT_EQ(again.summary(), "nothing to do");
    // With nothing changed two requests must do; fetching the items one by one would go over that.
    EXPECT_LE(requests, 2);
  }

  std::unique_ptr<CalDavServer> server_;
  Account account_;
  // Off by default, so the guard against mass deletion is in force unless a test lifts it.
  bool allowMassDeletion_ = false;
  // This device's items, kept across syncs. A test edits held directly, as a user would, and that
  // does not count in writes.
  calsync::MemoryLocalSide local_;
};

// The client gets the server and the login but no calendar address, so the calendar has to be
// found by asking the server.
TEST_P(RealServerSync, DiscoveryFindsTheCalendarItMade) {
  Account account = account_;
  account.calendar = QUrl();
  CalDavClient client(account);
  const calsync::Discovery found = Await<calsync::Discovery>([&](auto done) { client.discover(done); });
  ASSERT_TRUE(found.error.ok()) << found.error.text.toStdString();
  // Without this flag the test would pass on an empty list, since the checks in the loop run only
  // for the calendar whose path matches.
  bool seen = false;
  for (const calsync::CalendarInfo& calendar : found.calendars) {
    if (calendar.url.path() != account_.calendar.path()) continue;
    seen = true;
    EXPECT_EQ(calendar.displayName, "Vespria");
    EXPECT_TRUE(calendar.takes("VEVENT"));
    EXPECT_TRUE(calendar.takes("VJOURNAL"));
    EXPECT_TRUE(calendar.syncCollection);
  }
  EXPECT_TRUE(seen) << "the new calendar is listed";
}

TEST_P(RealServerSync, ASecondVespriaCalendarTakesTheNextName) {
  // The fixture made "vespria/" already; servers answer that with 405 or 409.
  CalDavClient client(account_);
  // The same display name is asked for again. The client has to move on to a free path by itself
  // and report that one, instead of handing back the refusal or the first calendar.
  const calsync::Made made = Await<calsync::Made>(
      [&](auto done) { client.makeCalendar(server_->home(), "Vespria", done); });
  ASSERT_TRUE(made.error.ok()) << made.error.text.toStdString();
  EXPECT_NE(made.url.path(), account_.calendar.path());
  EXPECT_TRUE(made.url.path().endsWith("vespria-2/")) << made.url.path().toStdString();
}

TEST_P(RealServerSync, TheFirstSyncUploadsAndTheSecondWritesNothing) {
  int writes = -1;
  const SyncReport first = Sync(nullptr, &writes);
  ASSERT_TRUE(first.ok()) << first.error.text.toStdString();
  // A sync that finds no state file counts as a rebuild too, even with nothing on the server to
  // match.
  EXPECT_TRUE(first.rebuilt);
  EXPECT_EQ(first.uploadedNew, 4);
  EXPECT_EQ(writes, 4);
  EXPECT_EQ(ServerCount(), 4u);
  // The second device lists UID, tab, summary, which shows that another client can read what was
  // uploaded.
  const QString listed = Other({"list"});
  EXPECT_NE(listed.indexOf("choir@vespria\tChoir"), -1) << listed.toStdString();
  EXPECT_NE(listed.indexOf("20261217T093000-note@vespria\tDentist"), -1);
  SyncTwiceQuietly();
  EXPECT_EQ(ServerCount(), 4u);
}

TEST_P(RealServerSync, ARemoteAddChangeAndDeleteAreTaken) {
  ASSERT_TRUE(Sync().ok());
  Other({"add", "phone-1@example", "Lunch with Bo"});
  Other({"change", "choir@vespria", "Choir cancelled"});
  Other({"delete", "eve@vespria"});
  int writes = -1;
  const SyncReport report = Sync(nullptr, &writes);
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  // Changes made on the server travel one way only: the added and the changed item make 2 taken,
  // and taking them must not send anything back. Here 4 held, 1 added and 1 deleted leave 4.
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(report.takenFromServer, 2);
  EXPECT_EQ(report.deletedLocally, 1);
  EXPECT_EQ(Summary("phone-1@example"), "Lunch with Bo");
  EXPECT_EQ(Summary("choir@vespria"), "Choir cancelled");
  EXPECT_FALSE(local_.held.count("eve@vespria"));
  EXPECT_EQ(local_.held.size(), 4u);
  SyncTwiceQuietly();
  EXPECT_EQ(ServerCount(), 4u);
}

TEST_P(RealServerSync, ALocalChangeAndDeleteGoUp) {
  ASSERT_TRUE(Sync().ok());
  local_.held["choir@vespria"] = RepeatText("choir@vespria", "Choir at the hall");
  local_.held.erase("eve@vespria");
  int writes = -1;
  const SyncReport report = Sync(nullptr, &writes);
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(report.uploadedChanged, 1);
  EXPECT_EQ(report.deletedOnServer, 1);
  // One write for the changed item and one for the deleted, so the two untouched items are not
  // sent again.
  EXPECT_EQ(writes, 2);
  const QString listed = Other({"list"});
  EXPECT_NE(listed.indexOf("choir@vespria\tChoir at the hall"), -1) << listed.toStdString();
  EXPECT_EQ(listed.indexOf("eve@vespria"), -1);
  SyncTwiceQuietly();
  EXPECT_EQ(ServerCount(), 3u);
}

TEST_P(RealServerSync, AChangeOnBothSidesIsAConflictWithNothingWritten) {
  ASSERT_TRUE(Sync().ok());
  Other({"change", "choir@vespria", "Choir - theirs"});
  local_.held["choir@vespria"] = RepeatText("choir@vespria", "Choir - mine");
  // The second round shows that the first did not record either version as agreed. Had it done so,
  // the conflict would vanish and one side's text would be written over the other's.
  for (int round = 0; round < 2; ++round) {
    int writes = -1;
    const int localWrites = local_.writes;
    const SyncReport report = Sync(nullptr, &writes);
    ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
    ASSERT_EQ(report.conflicts, std::vector<std::string>{"choir@vespria"}) << "round " << round;
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(local_.writes, localWrites);
    EXPECT_EQ(Summary("choir@vespria"), "Choir - mine");
    EXPECT_NE(Other({"list"}).indexOf("choir@vespria\tChoir - theirs"), -1);
  }
  EXPECT_EQ(ServerCount(), 4u);
}

TEST_P(RealServerSync, ADamagedStateIsRebuiltWithoutDuplicates) {
  ASSERT_TRUE(Sync().ok());
  const std::string path = Options().statePath;
  std::string state = ReadFile(path);
  // Flipping one bit always changes the byte and keeps the file's length, so the damage has to be
  // noticed from the content.
  state[state.size() / 2] ^= 0x20;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << state;
  Other({"add", "phone-2@example", "Haircut"});
  int writes = -1;
  const SyncReport report = Sync(nullptr, &writes);
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_TRUE(report.rebuilt);
  // The four known items are paired again with their resources by UID, not uploaded a second time,
  // and only the haircut is new: 4 + 1 = 5 on both sides.
  EXPECT_EQ(report.matched, 4);
  EXPECT_EQ(report.takenFromServer, 1);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(ServerCount(), 5u);
  EXPECT_EQ(local_.held.size(), 5u);
  SyncTwiceQuietly();
}

TEST_P(RealServerSync, AnUnknownSyncTokenFallsBackToTheWholeListing) {
  ASSERT_TRUE(Sync().ok());
  calsync::LoadedState loaded = calsync::LoadSyncState(Options().statePath);
  ASSERT_EQ(loaded.status, calsync::StateLoad::Read);
  EXPECT_FALSE(loaded.state.syncToken.empty());
  // The state is saved in the regular way and stays readable, so it is the server that has to turn
  // the token down. The deletion made next can then be found only by comparing the whole listing
  // with the state.
  loaded.state.syncToken = server_->base().toString().toStdString() + "sync/no-such-token";
  ASSERT_TRUE(calsync::SaveSyncState(Options().statePath, loaded.state).ok());
  Other({"delete", "eve@vespria"});
  int writes = -1;
  const SyncReport report = Sync(nullptr, &writes);
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(report.deletedLocally, 1);
  // A new token must replace the unknown one, or each later sync would fall back to the listing
  // again.
  EXPECT_TRUE(report.tokenAdvanced);
  SyncTwiceQuietly();
  EXPECT_EQ(ServerCount(), 3u);
}

TEST_P(RealServerSync, AStoppedServerChangesNothingAndTheSyncGoesOnOnceItIsBack) {
  ASSERT_TRUE(Sync().ok());
  const std::string stateBefore = ReadFile(Options().statePath);
  local_.held["choir@vespria"] = RepeatText("choir@vespria", "Choir moved");
  server_->stop();
  const SyncReport failed = Sync();
  EXPECT_EQ(failed.error.kind, ErrorKind::Unreachable) << failed.error.text.toStdString();
  EXPECT_NE(failed.error.text.indexOf(account_.calendar.toString()), -1) << failed.error.text.toStdString();
  // The state must stay as it was: had the failed sync recorded the new text, the change would no
  // longer look pending and would not go up later.
  EXPECT_EQ(ReadFile(Options().statePath), stateBefore);
  EXPECT_EQ(local_.held.size(), 4u);
  // account_ is not read again after the restart, so the server has to return at the same address
  // with its calendar kept.
  const QString started = server_->start();
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  const SyncReport back = Sync();
  ASSERT_TRUE(back.ok()) << back.error.text.toStdString();
  EXPECT_EQ(back.uploadedChanged, 1);
  SyncTwiceQuietly();
  EXPECT_EQ(ServerCount(), 4u);
}

TEST_P(RealServerSync, AWrongPasswordIsToldAndChangesNothing) {
  if (!server_->checksPasswords()) GTEST_SKIP() << "Xandikos takes no authentication";
  ASSERT_TRUE(Sync().ok());
  const std::string stateBefore = ReadFile(Options().statePath);
  local_.held["choir@vespria"] = RepeatText("choir@vespria", "Choir moved");
  account_.password = "not-the-password-41";
  const SyncReport report = Sync();
  EXPECT_EQ(report.error.kind, ErrorKind::WrongPassword);
  EXPECT_EQ(report.error.text, "the server refused the user name or password");
  EXPECT_EQ(report.error.text.indexOf("not-the-password-41"), -1);
  // The path is worked out again with the wrong password in the account, so this also needs the
  // account's key not to depend on the password.
  EXPECT_EQ(ReadFile(Options().statePath), stateBefore);
  account_.password = server_->password();
  // With the right password back, the change made before the refused sync is still pending and
  // goes up.
  EXPECT_EQ(Sync().uploadedChanged, 1);
}

// The data here gone wholesale (a folder moved away): the sync deletes
// nothing on the server until a sync that allows it.
TEST_P(RealServerSync, LocalDataGoneWholesaleDeletesNothingUntilAllowed) {
  ASSERT_TRUE(Sync().ok());
  local_.held.clear();
  int writes = -1;
  const SyncReport held = Sync(nullptr, &writes);
  // Holding the deletions back is no error: the report stays ok and the guard tells that 4 of 4
  // items would be deleted, and on which side.
  ASSERT_TRUE(held.ok()) << held.error.text.toStdString();
  EXPECT_TRUE(held.guard.tripped);
  EXPECT_TRUE(held.guard.onServer);
  EXPECT_EQ(held.guard.wouldDelete, 4);
  EXPECT_EQ(held.guard.had, 4);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(ServerCount(), 4u);
  // The held sync kept its record of the four items, so the next one comes to the same four
  // deletions and now carries them out.
  allowMassDeletion_ = true;
  const SyncReport allowed = Sync();
  ASSERT_TRUE(allowed.ok()) << allowed.error.text.toStdString();
  EXPECT_EQ(allowed.deletedOnServer, 4);
  EXPECT_EQ(ServerCount(), 0u);
}

// A to-do is the server's alone: the calendar does not show it, so it is
// neither taken here nor ever deleted there, a lost state included.
TEST_P(RealServerSync, AToDoStaysOnTheServerAndIsNeverTakenHere) {
  const std::string todo =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other device//EN\r\nBEGIN:VTODO\r\n"
      "UID:todo-1@example\r\nDTSTAMP:20261201T120000Z\r\nSUMMARY:Buy milk\r\nEND:VTODO\r\n"
      "END:VCALENDAR\r\n";
  CalDavClient client(account_);
  const QUrl url = calsync::UrlOfPath(account_.calendar,
                                      calsync::AsDirectory(account_.calendar.path()) + "todo-1.ics");
  const calsync::Written put = Await<calsync::Written>(
      [&](auto done) { client.put(url, QByteArray::fromStdString(todo), QString(), done); });
  // Only Xandikos may refuse the to-do and skip the test; a refusal by Radicale goes on to the
  // ASSERT below and fails.
  if (put.error.kind == ErrorKind::Refused && GetParam() == ServerKind::Xandikos) {
    GTEST_SKIP() << "this server takes no to-do in a calendar of events and journal entries";
  }
  ASSERT_TRUE(put.error.ok()) << put.error.text.toStdString();
  const SyncReport first = Sync();
  ASSERT_TRUE(first.ok()) << first.error.text.toStdString();
  EXPECT_EQ(first.uploadedNew, 4);
  EXPECT_EQ(first.takenFromServer, 0);
  EXPECT_EQ(local_.held.count("todo-1@example"), 0u);
  SyncTwiceQuietly();
  // Without the state the to-do is a resource with no record, just like a new event from another
  // device, and still must not be taken or deleted.
  std::filesystem::remove(Options().statePath);
  const SyncReport rebuilt = Sync();
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error.text.toStdString();
  EXPECT_EQ(rebuilt.takenFromServer + rebuilt.deletedOnServer, 0);
  // A real deletion follows, to show that it takes only its own resource: 4 + 1 - 1 = 4.
  local_.held.erase("choir@vespria");
  ASSERT_TRUE(Sync().ok());
  EXPECT_EQ(ServerCount(), 4u);  // three of ours and the to-do
  EXPECT_EQ(local_.held.count("todo-1@example"), 0u);
}

// Each test runs once per server. The server's name becomes part of the test's name, so it has to
// be unique and made of characters that gtest allows there.
INSTANTIATE_TEST_SUITE_P(Servers, RealServerSync,
                         ::testing::Values(ServerKind::Radicale, ServerKind::Xandikos),
                         [](const auto& info) { return std::string(ServerName(info.param)); });

}  // namespace
}  // namespace calsync_test
