// `vespria --sync` as a person runs it: the real program, a real CalDAV
// server (Radicale, Xandikos) on 127.0.0.1, python3-caldav as the other
// device and GNOME Keyring as the secret store (on the private session bus
// this test runs on). HOME, the settings and the data directory are the
// test's own.
#include "tests/sync/cli_sync_fixture.h"

namespace calsync_test {
namespace {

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

// A note on a 29 February other calendars lack stays here, and the sync
// says so as the export does; it is no failure.
TEST_P(CommandLineSync, ANoteOnADayOtherCalendarsLackIsLeftOutAndTold) {
  WriteNote({1900, 2, 29}, "9:30 AM", "Leap");
  const Ran first = SetUpAccount();
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("4 sent to the server"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(
                "\nLeft out: 1 notes or days on a 29 February that other calendars do not have.\n"),
            std::string::npos)
      << first.out;
  const Ran again = Vespria({"--sync"});
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("Left out: 1 notes or days"), std::string::npos) << again.out;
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
