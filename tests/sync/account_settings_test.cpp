// The sync account as the settings keep it, and a conflict told in a line.
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "sync/account_settings.h"
#include "sync/conflict_text.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::AccountSettings;

class AccountSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QCoreApplication::setOrganizationName("Vespria");
    QCoreApplication::setApplicationName("Vespria");
    QSettings().clear();
  }
  void TearDown() override { QSettings().clear(); }
};

TEST_F(AccountSettingsTest, ReadsBackWhatItWrote) {
  EXPECT_FALSE(calsync::LoadAccountSettings().hasAccount());
  AccountSettings account;
  account.server = QUrl("https://dav.example.org/");
  account.user = "ann";
  account.calendar = QUrl("https://dav.example.org/ann/vespria/");
  account.calendarName = "Vespria";
  account.calendarTakesJournals = false;
  account.intervalMinutes = 15;
  account.trustedFingerprints = {"AB:CD"};
  ASSERT_TRUE(calsync::SaveAccountSettings(account));
  EXPECT_EQ(calsync::LoadAccountSettings(), account);
  const calsync::Account made = calsync::AccountOf(account, "pw");
  EXPECT_EQ(made.password, "pw");
  EXPECT_TRUE(made.trustedFingerprints.contains("AB:CD"));
  EXPECT_EQ(calsync::SecretNameOf(account), "ann at https://dav.example.org/");
}

// A password in an address never reaches the settings; an interval the
// dialog does not offer reads as off.
TEST_F(AccountSettingsTest, KeepsNoPasswordAndNoOddInterval) {
  AccountSettings account;
  account.server = QUrl("https://ann:s3cret@dav.example.org/");
  account.user = "ann";
  account.calendar = QUrl("https://ann:s3cret@dav.example.org/ann/vespria/");
  ASSERT_TRUE(calsync::SaveAccountSettings(account));
  QSettings settings;
  const QString file = settings.fileName();
  QFile stored(file);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << file.toStdString();
  EXPECT_EQ(stored.readAll().indexOf("s3cret"), -1);
  settings.setValue("Sync/IntervalMinutes", 7);
  settings.sync();
  EXPECT_EQ(calsync::LoadAccountSettings().intervalMinutes, 0);
  EXPECT_EQ(calsync::LoadAccountSettings().server, QUrl("https://dav.example.org/"));
}

TEST(ConflictLine, NamesTheDayTheTimeAndBothTexts) {
  const ical::LocalZone zone;
  struct Case {
    const char* name;
    std::string local;
    std::string server;
    std::string line;
  };
  const Case cases[] = {
      {"both changed", EventText("u", "Dentist"), EventText("u", "Dentist at noon"),
       "2026-12-17 9:30 AM: here \"Dentist\", on the server \"Dentist at noon\""},
      {"deleted there", EventText("u", "Dentist"), "",
       "2026-12-17 9:30 AM: here \"Dentist\", deleted on the server"},
      {"deleted here", "", EventText("u", "Dentist", "20261218T100000"),
       "2026-12-18 10:00 AM: deleted here, on the server \"Dentist\""},
      {"moved there", EventText("u", "Dentist"), EventText("u", "Dentist", "20261218T100000"),
       "here 2026-12-17 9:30 AM \"Dentist\"; on the server 2026-12-18 10:00 AM \"Dentist\""},
      {"a repeat", RepeatText("c", "Choir"), RepeatText("c", "Choir and tea"),
       "2026-12-01 6:00 PM (repeats): here \"Choir\", on the server \"Choir and tea\""},
      {"all day", AllDayText("e", "Eve"), AllDayText("e", "Christmas Eve"),
       "2026-12-24 (all day): here \"Eve\", on the server \"Christmas Eve\""},
      {"a diary day", JournalText("d", "Snow"), JournalText("d", "Rain"),
       "2026-12-17 (diary): here \"Snow\", on the server \"Rain\""},
  };
  for (const Case& c : cases) {
    calsync::ConflictItem item;
    item.uid = "u";
    item.localText = c.local;
    item.serverText = c.server;
    EXPECT_EQ(calsync::ConflictLine(item, zone), c.line) << c.name;
  }
}

}  // namespace
}  // namespace calsync_test
