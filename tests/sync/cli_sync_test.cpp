// `vespria --sync` as a person runs it: the real program, a real CalDAV
// server (Radicale, Xandikos) on 127.0.0.1, python3-caldav as the other
// device and GNOME Keyring as the secret store (on the private session bus
// this test runs on). HOME, the settings and the data directory are the
// test's own.
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "sync/await.h"
#include "sync/account.h"
#include "sync/caldav_client.h"
#include "sync/dav_xml.h"
#include "sync/secrets/secret_store.h"
#include "tests/sync/caldav_server.h"
#include "tests/sync/data_files_fixture.h"

namespace calsync_test {
namespace {

using calendar::Date;

constexpr Date kDay{2026, 12, 17};
// Xandikos takes no password at all: any will do there.
const QString kOtherPassword = "not-checked";

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

using calsync::Await;

const std::string kRepeat =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\n"
    "UID:choir@vespria\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261201T180000\r\nDURATION:PT1H\r\n"
    "RRULE:FREQ=WEEKLY\r\nSUMMARY:Choir\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class CommandLineSync : public DataFilesTest, public ::testing::WithParamInterface<ServerKind> {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    server_ = std::make_unique<CalDavServer>(GetParam(), QString::fromStdString((root_ / "server").string()));
    const QString started = server_->start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    user_ = server_->checksPasswords() ? server_->user() : QStringLiteral("ann");
    password_ = server_->checksPasswords() ? server_->password() : kOtherPassword;
    std::filesystem::create_directories(root_ / "config");
    // The user's notes, a repeat and a diary day.
    WriteNote(kDay, "9:30 AM", "Dentist");
    WriteNote(kDay, "11:00 AM", "Gym");
    WriteEvents(kRepeat);
    WriteDay(kDay, "Snow all day.");
  }

  void TearDown() override {
    (void)calsync::SecretStore::Remove(calsync::SecretAccountName(user_, server_->base().toString()));
    DataFilesTest::TearDown();
  }

  // The program in the test's directory, with its own settings; input goes
  // to its standard input.
  Ran Vespria(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess vespria;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(root_.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((root_ / "config").string()));
    environment.remove("http_proxy");
    environment.remove("https_proxy");
    vespria.setProcessEnvironment(environment);
    vespria.setWorkingDirectory(QString::fromStdString(root_.string()));
    vespria.start(VESPRIA_PROGRAM, arguments);
    vespria.write(input);
    vespria.closeWriteChannel();
    Ran run;
    if (!vespria.waitForFinished(120000)) {
      vespria.kill();
      vespria.waitForFinished();
      ADD_FAILURE() << "vespria did not finish";
      return run;
    }
    run.status = vespria.exitStatus() == QProcess::NormalExit ? vespria.exitCode() : -1;
    run.out = vespria.readAllStandardOutput().toStdString();
    run.err = vespria.readAllStandardError().toStdString();
    // The password is never shown.
    EXPECT_EQ(run.out.find(password_.toStdString()), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find(password_.toStdString()), std::string::npos) << run.err;
    return run;
  }

  Ran SetUpAccount(const QStringList& more = {}) {
    return Vespria(QStringList{"--sync", "--server", server_->base().toString(), "--user", user_,
                               "--password-stdin"} + more,
                   password_.toUtf8() + "\n");
  }

  QString Calendar() const {
    return server_->kind() == ServerKind::Radicale ? server_->base().toString() + "ann/vespria/"
                                                   : server_->base().toString() + "user/calendars/calendar/";
  }

  // The other device: python3-caldav.
  QString Other(const QStringList& arguments) {
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(root_.string()));
    environment.insert("CALDAV_USER", server_->user());
    environment.insert("CALDAV_PASSWORD", server_->password());
    environment.remove("http_proxy");
    environment.remove("https_proxy");
    python.setProcessEnvironment(environment);
    python.start("/usr/bin/python3", QStringList{VESPRIA_OTHER_DEVICE, Calendar()} + arguments);
    const bool finished = python.waitForFinished(120000);
    EXPECT_TRUE(finished && python.exitCode() == 0)
        << arguments.join(' ').toStdString() << ": " << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
  }

  // Every resource of the calendar with its ETag: what a write would change.
  std::map<QString, QString> Etags() {
    calsync::Account account;
    account.server = server_->base();
    account.user = server_->user();
    account.password = server_->password();
    account.calendar = QUrl(Calendar());
    calsync::CalDavClient client(account);
    const calsync::Listing listing =
        Await<calsync::Listing>([&](auto done) { client.listEtags(account.calendar, done); });
    std::map<QString, QString> etags;
    if (listing.error.kind == calsync::ErrorKind::CalendarGone) return etags;  // none made
    EXPECT_TRUE(listing.error.ok()) << listing.error.text.toStdString();
    for (const calsync::ListedResource& resource : listing.resources) {
      etags[resource.path] = resource.etag.value_or(QString());
    }
    return etags;
  }

  std::string Settings() { return ReadFile((root_ / "config" / "Vespria" / "Vespria.conf").string()); }

  std::unique_ptr<CalDavServer> server_;
  QString user_;
  QString password_;
};

TEST_P(CommandLineSync, FirstSyncThenTheOtherDevicesChangesThenNothing) {
  const Ran first = SetUpAccount();
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("4 sent to the server"), std::string::npos) << first.out;
  const QString listed = Other({"list"});
  for (const char* row : {"20261217T093000-note@vespria\tDentist", "20261217T110000-note@vespria\tGym",
                          "choir@vespria\tChoir"}) {
    EXPECT_NE(listed.indexOf(row), -1) << row << " in " << listed.toStdString();
  }
  EXPECT_EQ(Etags().size(), 4u) << "the diary day is the fourth";
  // The account is in the settings, its password only in the secret store.
  const std::string settings = Settings();
  EXPECT_NE(settings.find("User=" + user_.toStdString()), std::string::npos) << settings;
  EXPECT_EQ(settings.find(password_.toStdString()), std::string::npos) << settings;
  const calsync::SecretResult kept =
      calsync::SecretStore::Read(calsync::SecretAccountName(user_, server_->base().toString()));
  ASSERT_TRUE(kept.ok) << kept.error.toStdString();
  EXPECT_EQ(kept.password, password_);

  Other({"add", "breakfast@phone", "Breakfast with Ann", "20261218T080000"});
  // The other device's change moves it to 18 December, 10:00 AM.
  Other({"change", "20261217T093000-note@vespria", "Dentist at Dr. Berg"});
  Other({"delete", "20261217T110000-note@vespria"});
  const Ran second = Vespria({"--sync"});
  ASSERT_EQ(second.status, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("2 taken from the server, 1 deleted here"), std::string::npos) << second.out;
  EXPECT_EQ(Notes(kDay.Month()),
            (std::vector<std::string>{"18 8:00 AM Breakfast with Ann", "18 10:00 AM Dentist at Dr. Berg"}));

  // Nothing changed: nothing written on either side.
  const auto files = Snapshot();
  const auto etags = Etags();
  const Ran third = Vespria({"--sync"});
  ASSERT_EQ(third.status, 0) << third.out << third.err;
  EXPECT_NE(third.out.find("nothing to do"), std::string::npos) << third.out;
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(Etags(), etags);
  EXPECT_EQ(etags.size(), 4u);
}

// The phone's lunch lands on the dentist's time: the next free time of the
// hour takes it, under the phone's UID, and no later sync moves it again or
// sends it back.
TEST_P(CommandLineSync, AnEventOnATakenTimeMovesOnceAndStays) {
  ASSERT_EQ(SetUpAccount().status, 0);
  Other({"add", "lunch@phone", "Lunch with Ben", "20261217T093000"});
  const Ran taken = Vespria({"--sync"});
  ASSERT_EQ(taken.status, 0) << taken.out << taken.err;
  EXPECT_NE(taken.out.find("1 taken from the server"), std::string::npos) << taken.out;
  EXPECT_EQ(Notes(kDay.Month()), (std::vector<std::string>{"17 9:30 AM Dentist", "17 9:35 AM Lunch with Ben",
                                                           "17 11:00 AM Gym"}));
  const auto files = Snapshot();
  const auto etags = Etags();
  for (int round = 0; round < 2; ++round) {
    const Ran again = Vespria({"--sync"});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_NE(again.out.find("nothing to do"), std::string::npos) << again.out;
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(Etags(), etags);
  }
  EXPECT_NE(Other({"list"}).indexOf("lunch@phone\tLunch with Ben"), -1);
}

// The phone's lunch has a place a note cannot keep: changing its words here
// sends them up and leaves the place and the rest of the summary as they were.
TEST_P(CommandLineSync, AnEditHereKeepsThePlaceTheOtherDeviceGaveIt) {
  ASSERT_EQ(SetUpAccount().status, 0);
  Other({"add", "lunch@phone", "Lunch with Ben and the whole team", "20261217T123000", "Café Mimi"});
  ASSERT_EQ(Vespria({"--sync"}).status, 0);
  WriteNote(kDay, "12:30 PM", "Lunch at Mimi's");
  const Ran edited = Vespria({"--sync"});
  ASSERT_EQ(edited.status, 0) << edited.out << edited.err;
  EXPECT_NE(edited.out.find("1 changed on the server"), std::string::npos) << edited.out;
  const QString shown = Other({"show", "lunch@phone"});
  for (const char* line : {"LOCATION:Café Mimi", "SUMMARY:Lunch at Mimi's", "DTSTART:20261217T123000"}) {
    EXPECT_NE(shown.indexOf(QString::fromUtf8(line)), -1) << line << " in " << shown.toStdString();
  }
  const auto files = Snapshot();
  const auto etags = Etags();
  const Ran again = Vespria({"--sync"});
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("nothing to do"), std::string::npos) << again.out;
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(Etags(), etags);
}

TEST_P(CommandLineSync, AChangeOnBothSidesExitsThreeAndWritesNothingForIt) {
  ASSERT_EQ(SetUpAccount().status, 0);
  WriteNote(kDay, "9:30 AM", "Dentist, bring X-rays");
  Other({"change", "20261217T093000-note@vespria", "Dentist cancelled"});
  const auto files = Snapshot();
  const auto etags = Etags();
  for (int round = 0; round < 2; ++round) {
    const Ran run = Vespria({"--sync"});
    EXPECT_EQ(run.status, 3) << run.out << run.err;
    // The other device moved it too: each side says its own day and time.
    EXPECT_NE(run.out.find("  here 2026-12-17 9:30 AM \"Dentist, bring X-rays\"; on the server "
                           "2026-12-18 10:00 AM \"Dentist cancelled\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Etags(), etags);
    EXPECT_EQ(Snapshot(), files);
  }
}

// After exit 3 the advice works as written: --keep theirs or --keep mine,
// for every conflict or the one --item names, also where the phone deleted
// the item. Afterwards both sides agree and a sync has nothing to do.
TEST_P(CommandLineSync, KeepSettlesWhatChangedOnBothSides) {
  struct Case {
    const char* name;
    bool phoneDeletes;
    QStringList keep;
    std::vector<std::string> notesAfter;
    const char* serverAfter;  // the summary the phone lists; "" when gone there
  };
  const Case cases[] = {
      {"theirs, named",
       false,
       {"--keep", "theirs", "--item", "2026-12-17 9:30 AM"},
       {"17 11:00 AM Gym", "18 10:00 AM Dentist cancelled"},
       "Dentist cancelled"},
      {"mine, all",
       false,
       {"--keep", "mine"},
       {"17 9:30 AM Dentist with X-rays", "17 11:00 AM Gym"},
       "Dentist with X-rays"},
      {"theirs, deleted on the phone", true, {"--keep", "theirs"}, {"17 11:00 AM Gym"}, ""},
      {"mine, deleted on the phone",
       true,
       {"--keep", "mine", "--item", "2026-12-17 9:30am"},
       {"17 9:30 AM Dentist with X-rays", "17 11:00 AM Gym"},
       "Dentist with X-rays"},
  };
  ASSERT_EQ(SetUpAccount().status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides as after the first sync, then changed on both.
    WriteNote(kDay, "9:30 AM", "Dentist");
    ASSERT_EQ(Vespria({"--sync", "--keep", "mine"}).status, 0);
    WriteNote(kDay, "9:30 AM", "Dentist with X-rays");
    if (c.phoneDeletes) {
      Other({"delete", "20261217T093000-note@vespria"});
    } else {
      Other({"change", "20261217T093000-note@vespria", "Dentist cancelled"});
    }
    const Ran asked = Vespria({"--sync"});
    ASSERT_EQ(asked.status, 3) << asked.out << asked.err;
    EXPECT_NE(asked.out.find("vespria --sync --keep theirs"), std::string::npos) << asked.out;
    // Another day names no conflict: nothing is settled.
    const Ran elsewhere = Vespria({"--sync", "--keep", "theirs", "--item", "2026-12-19"});
    EXPECT_EQ(elsewhere.status, 3) << elsewhere.out << elsewhere.err;
    const Ran settled = Vespria(QStringList{"--sync"} + c.keep);
    ASSERT_EQ(settled.status, 0) << settled.out << settled.err;
    EXPECT_NE(settled.out.find("Settled 1 changed on both sides"), std::string::npos)
        << settled.out;
    EXPECT_EQ(Notes(kDay.Month()), c.notesAfter);
    const QString listed = Other({"list"});
    const QString row = QString("20261217T093000-note@vespria\t") + c.serverAfter;
    EXPECT_EQ(listed.indexOf(row) != -1, *c.serverAfter != 0) << listed.toStdString();
    const Ran again = Vespria({"--sync"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_NE(again.out.find("nothing to do"), std::string::npos) << again.out;
    // What the phone left of 18 December goes for the next case.
    if (!c.phoneDeletes && c.keep.contains("theirs")) {
      Other({"delete", "20261217T093000-note@vespria"});
      ASSERT_EQ(Vespria({"--sync"}).status, 0);
    }
  }
}

// Another user on the same server replaces the account: the old user's
// password leaves the secret store, as it does from the window.
TEST_P(CommandLineSync, ANewAccountRemovesTheOldPassword) {
  if (server_->kind() != ServerKind::Xandikos) GTEST_SKIP() << "Xandikos takes any user";
  ASSERT_EQ(SetUpAccount().status, 0);
  const QString old = calsync::SecretAccountName(user_, server_->base().toString());
  ASSERT_TRUE(calsync::SecretStore::Read(old).ok);
  const Ran other = Vespria(
      {"--sync", "--server", server_->base().toString(), "--user", "bob", "--password-stdin"},
      "bobs-password\n");
  ASSERT_EQ(other.status, 0) << other.out << other.err;
  EXPECT_TRUE(calsync::SecretStore::Read(old).missing);
  const QString bob = calsync::SecretAccountName("bob", server_->base().toString());
  EXPECT_EQ(calsync::SecretStore::Read(bob).password, "bobs-password");
  (void)calsync::SecretStore::Remove(bob);
}

// A calendar given that the server does not have is refused and not saved.
TEST_P(CommandLineSync, AMisspeltCalendarIsNotSaved) {
  const Ran misspelt = SetUpAccount({"--calendar", Calendar() + "x/"});
  EXPECT_EQ(misspelt.status, 2) << misspelt.out << misspelt.err;
  EXPECT_NE(misspelt.err.find("the server has no calendar at"), std::string::npos) << misspelt.err;
  EXPECT_NE(misspelt.err.find("choose one with --calendar URL"), std::string::npos) << misspelt.err;
  EXPECT_EQ(Settings(), "");
  EXPECT_TRUE(Etags().empty());
}

// A self-signed certificate: refused with its fingerprint, and the command
// the refusal gives trusts it.
TEST_P(CommandLineSync, ASelfSignedCertificateIsTrustedByTheCommandTheRefusalGives) {
  if (server_->kind() != ServerKind::Radicale) GTEST_SKIP() << "the tests serve TLS with Radicale";
  const SelfSignedCertificate made =
      MakeSelfSignedCertificate(QString::fromStdString(root_.string()), "cli");
  ASSERT_FALSE(made.fingerprint.isEmpty());
  const QString started = server_->start(made.cert, made.key);
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  const Ran refused = SetUpAccount();
  EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
  EXPECT_NE(refused.err.find("SHA-256 fingerprint is " + made.fingerprint.toStdString()),
            std::string::npos)
      << refused.err;
  const std::string advice =
      "--password-stdin --trust-fingerprint " + made.fingerprint.toStdString();
  EXPECT_NE(refused.err.find(advice), std::string::npos) << refused.err;
  EXPECT_EQ(Settings(), "");
  const Ran trusted = SetUpAccount({"--trust-fingerprint", made.fingerprint});
  ASSERT_EQ(trusted.status, 0) << trusted.out << trusted.err;
  EXPECT_NE(Settings().find(made.fingerprint.toStdString()), std::string::npos);
  EXPECT_EQ(Vespria({"--sync"}).status, 0);
}

// All the notes and diary days gone here (a data folder moved away): the
// sync deletes nothing on the server until --allow-deletions is given.
TEST_P(CommandLineSync, EmptyingASideAsksForAllowDeletions) {
  ASSERT_EQ(SetUpAccount().status, 0);
  const auto etags = Etags();
  std::filesystem::rename(root_ / "VESPRDAT", root_ / "MOVED");
  std::filesystem::create_directories(root_ / "VESPRDAT");
  std::filesystem::rename(root_ / "MOVED" / "SYNC", root_ / "VESPRDAT" / "SYNC");
  const Ran refused = Vespria({"--sync"});
  EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
  EXPECT_NE(refused.err.find("would delete 4 of the 4"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("sync again with: vespria --sync --allow-deletions"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out.find("nothing to do"), std::string::npos) << refused.out;
  EXPECT_EQ(Etags(), etags);
  const Ran allowed = Vespria({"--sync", "--allow-deletions"});
  EXPECT_EQ(allowed.status, 0) << allowed.out << allowed.err;
  EXPECT_TRUE(Etags().empty());
}

TEST_P(CommandLineSync, AWrongPasswordChangesNothing) {
  if (!server_->checksPasswords()) GTEST_SKIP() << ServerName(GetParam()) << " takes any password";
  // Set up with a wrong one: refused, nothing saved.
  const Ran refused = Vespria({"--sync", "--server", server_->base().toString(), "--user", user_,
                               "--password-stdin"},
                              "wrong-horse\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("the server refused the user name or password"), std::string::npos) << refused.err;
  // No account was saved: the advice gives the whole command.
  EXPECT_NE(refused.err.find("Give the password again: vespria --sync --server " +
                             server_->base().toString().toStdString() + " --user " +
                             user_.toStdString() + " --password-stdin"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(Settings(), "");
  EXPECT_TRUE(Etags().empty());
  // A good account, then a wrong password given later: the old one stays, nothing moves.
  ASSERT_EQ(SetUpAccount().status, 0);
  const auto files = Snapshot();
  const auto etags = Etags();
  const std::string settings = Settings();
  const Ran wrong = Vespria({"--sync", "--password-stdin"}, "wrong-horse\n");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("the server refused the user name or password"), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.err.find("wrong-horse"), std::string::npos);
  EXPECT_NE(wrong.err.find("Give the password again: vespria --sync --password-stdin"),
            std::string::npos)
      << wrong.err;
  // A failure is told on standard error alone.
  EXPECT_EQ(wrong.out.find("nothing to do"), std::string::npos) << wrong.out;
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(Etags(), etags);
  EXPECT_EQ(Settings(), settings);
  EXPECT_EQ(calsync::SecretStore::Read(calsync::SecretAccountName(user_, server_->base().toString())).password,
            password_);
  // The password changed on the server: the stored one is refused the same way.
  ASSERT_TRUE(calsync::SecretStore::Write(calsync::SecretAccountName(user_, server_->base().toString()),
                                          "stale-password")
                  .ok);
  const Ran stale = Vespria({"--sync"});
  EXPECT_EQ(stale.status, 1);
  EXPECT_NE(stale.err.find("the server refused the user name or password"), std::string::npos) << stale.err;
  EXPECT_EQ(Snapshot(), files);
  EXPECT_EQ(Etags(), etags);
}

TEST_P(CommandLineSync, SeveralCalendarsAreListedToChooseFrom) {
  if (server_->kind() != ServerKind::Radicale) GTEST_SKIP() << "calendars are made under Radicale's home";
  calsync::Account account;
  account.server = server_->base();
  account.user = server_->user();
  account.password = server_->password();
  calsync::DavTransport transport(account);
  for (const char* name : {"Work", "Home"}) {
    const QUrl url = server_->home().resolved(QUrl(QString(name).toLower() + "/"));
    const calsync::DavAnswer made = Await<calsync::DavAnswer>([&](auto done) {
      transport.send({"MKCALENDAR", url, calsync::MakeCalendarBody(name), "application/xml", {}, {}}, done);
    });
    ASSERT_EQ(made.status, 201) << made.error.text.toStdString();
  }
  const Ran several = SetUpAccount();
  EXPECT_EQ(several.status, 2);
  EXPECT_NE(several.err.find("choose one with --calendar URL"), std::string::npos) << several.err;
  EXPECT_NE(several.err.find("  Work  " + server_->base().toString().toStdString() + "ann/work/"),
            std::string::npos)
      << several.err;
  EXPECT_NE(several.err.find("  Home  " + server_->base().toString().toStdString() + "ann/home/"),
            std::string::npos)
      << several.err;
  EXPECT_EQ(Settings(), "");
  const Ran chosen = SetUpAccount({"--calendar", server_->base().toString() + "ann/home/"});
  ASSERT_EQ(chosen.status, 0) << chosen.out << chosen.err;
  EXPECT_NE(chosen.out.find("Sync with " + server_->base().toString().toStdString() + "ann/home/: 4 sent"),
            std::string::npos)
      << chosen.out;
  EXPECT_EQ(Vespria({"--sync"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, CommandLineSync,
                         ::testing::Values(ServerKind::Radicale, ServerKind::Xandikos),
                         [](const ::testing::TestParamInfo<ServerKind>& info) {
                           return std::string(ServerName(info.param));
                         });

// What needs no server: the arguments and the addresses.
TEST_F(DataFilesTest, SyncArgumentsAreCheckedBeforeAnythingIsTouched) {
  struct Case {
    QStringList arguments;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {{"--sync"}, 2, "there is no sync account yet"},
      {{"--sync", "--server", "http://example.org/", "--user", "ann", "--password-stdin"},
       2,
       "plain http is only for a server on this machine; use https://example.org"},
      {{"--sync", "--server", "https://ann:secret@example.org/", "--user", "ann",
        "--password-stdin"},
       2,
       "never in the address"},
      {{"--sync", "--server", "http://ann:secret@host:bad/", "--user", "ann", "--password-stdin"},
       2,
       "never in the address"},
      {{"--sync", "--server", "http://ann:secret@/", "--user", "ann", "--password-stdin"},
       2,
       "never in the address"},
      {{"--sync", "--keep", "both"}, 2, "--keep wants mine"},
      {{"--sync", "--item", "2027-01-05"}, 2, "--item goes with --keep"},
      {{"--sync", "--keep", "mine", "--item", "5 January"}, 2, "--item wants a day and a time"},
      {{"--sync", "--trust-fingerprint", "AB:CD"}, 2, "there is no sync account yet"},
      {{"--keep", "mine"}, 2, "go with --sync"},
      {{"--sync", "--server", "https://example.org/", "--user", "ann"},
       2,
       "--server URL, --user NAME and --password-stdin together"},
      {{"--user", "ann"}, 2, "go with --sync"},
      {{"--sync", "--export", "x.ics"}, 2, "Give only one of"},
  };
  for (const Case& c : cases) {
    QProcess vespria;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(root_.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((root_ / "config").string()));
    vespria.setProcessEnvironment(environment);
    vespria.setWorkingDirectory(QString::fromStdString(root_.string()));
    vespria.start(VESPRIA_PROGRAM, c.arguments);
    vespria.write("secret\n");
    vespria.closeWriteChannel();
    ASSERT_TRUE(vespria.waitForFinished(60000));
    const std::string err = vespria.readAllStandardError().toStdString();
    EXPECT_EQ(vespria.exitCode(), c.status) << c.arguments.join(' ').toStdString();
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_EQ(err.find("secret"), std::string::npos) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(root_ / "VESPRDAT" / "SYNC"));
}

}  // namespace
}  // namespace calsync_test
