// `vespria --sync` settling what changed on both sides (--keep, --item),
// refusing to empty a side (--allow-deletions), trusting a certificate
// (--trust-fingerprint), and the account's keeping, against real servers.
#include "tests/sync/cli_sync_fixture.h"

namespace calsync_test {
namespace {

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

}  // namespace
}  // namespace calsync_test
