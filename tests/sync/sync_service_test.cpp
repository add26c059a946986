// The sync service's rules, headless: the address check, the calendar's
// choice, the follow-up and pause rules, which answers are still carried
// out, how --item names a conflict, and the guard's words.
#include "sync/sync_service.h"

#include <gtest/gtest.h>

#include "sync/conflict_settling.h"
#include "sync/sync_pacing.h"

namespace calsync_test {
namespace {

using calsync::AddressCheck;
using Problem = calsync::AddressCheck::Problem;

TEST(SyncServiceTest, AnAddressIsCheckedOnceAndNeverEchoesItsUserPart) {
  struct Case {
    const char* typed;
    Problem problem;
    const char* shown;
  };
  const Case cases[] = {
      {"https://example.org/dav/", Problem::None, "https://example.org/dav/"},
      {"  http://127.0.0.1:5232/ ", Problem::None, "http://127.0.0.1:5232/"},
      {"", Problem::Empty, ""},
      {"example.org", Problem::NotAnAddress, "example.org"},
      {"ftp://example.org/", Problem::NotAnAddress, "ftp://example.org/"},
      {"http://ann:PASSWORD@host:bad/", Problem::UserInfo, "http://host:bad/"},
      {"https://ann:PASSWORD@example.org/", Problem::UserInfo, "https://example.org/"},
      {"http://ann@/", Problem::UserInfo, "http:///"},
      {"http://example.org/", Problem::Refused, "http://example.org/"},
  };
  for (const Case& c : cases) {
    const AddressCheck check = calsync::CheckAddress(QString::fromUtf8(c.typed));
    EXPECT_EQ(check.problem, c.problem) << c.typed;
    EXPECT_EQ(check.shown.toStdString(), c.shown) << c.typed;
    EXPECT_EQ(check.shown.indexOf("PASSWORD"), -1) << c.typed;
  }
  // A calendar may be a path on the server.
  const AddressCheck path =
      calsync::CheckAddress("/dav/ann/home/", QUrl("https://example.org/dav/"));
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.url, QUrl("https://example.org/dav/ann/home/"));
}

calsync::CalendarInfo Calendar(const char* url, const char* name) {
  calsync::CalendarInfo calendar;
  calendar.url = QUrl(url);
  calendar.displayName = name;
  calendar.components = {"VEVENT"};
  return calendar;
}

TEST(SyncServiceTest, TheCalendarIsChosenFromWhatTheServerHas) {
  using Outcome = calsync::CalendarChoice::Outcome;
  calsync::Discovery found;
  struct Case {
    std::vector<calsync::CalendarInfo> calendars;
    const char* given;
    Outcome outcome;
    const char* chosen;
  };
  const calsync::CalendarInfo home = Calendar("https://example.org/ann/home/", "Home");
  const calsync::CalendarInfo work = Calendar("https://example.org/ann/work/", "Work");
  const Case cases[] = {
      {{home}, "", Outcome::Chosen, "https://example.org/ann/home/"},
      {{home, work}, "", Outcome::Several, ""},
      {{}, "", Outcome::NoneThere, ""},
      {{home, work},
       "https://example.org/ann/work",
       Outcome::Chosen,
       "https://example.org/ann/work/"},
      {{home, work},
       "https://example.org/ann/wrok/",
       Outcome::NotFound,
       "https://example.org/ann/wrok/"},
  };
  for (const Case& c : cases) {
    found.calendars = c.calendars;
    calsync::AccountSettings account;
    account.calendar = QUrl(c.given);
    EXPECT_EQ(calsync::ChooseCalendar(found, account).outcome, c.outcome) << c.given;
    EXPECT_EQ(account.calendar.toString().toStdString(), c.chosen) << c.given;
    if (c.outcome == Outcome::Chosen) {
      EXPECT_FALSE(account.calendarTakesJournals);
    }
  }
}

TEST(SyncServiceTest, AFingerprintIsTrustedInOneSpelling) {
  calsync::AccountSettings account;
  const QString colons =
      "AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:"
      "67:89";
  EXPECT_TRUE(calsync::TrustFingerprint(colons.toLower().remove(':'), account));
  EXPECT_TRUE(calsync::TrustFingerprint("SHA256:" + colons, account));
  EXPECT_EQ(account.trustedFingerprints, QStringList{colons});
  EXPECT_FALSE(calsync::TrustFingerprint("AB:CD", account));
  EXPECT_FALSE(calsync::TrustFingerprint(QString(64, 'G'), account));
}

TEST(SyncServiceTest, FollowUpsAreCappedAndRefusalsPause) {
  calsync::SyncPacing pacing;
  for (int i = 0; i < calsync::SyncPacing::kMaxFollowUps; ++i) EXPECT_TRUE(pacing.TakeFollowUp());
  EXPECT_FALSE(pacing.TakeFollowUp());
  pacing.Started();
  EXPECT_TRUE(pacing.TakeFollowUp());

  EXPECT_TRUE(pacing.MayRunAutomatically(false));
  EXPECT_FALSE(pacing.MayRunAutomatically(true));  // conflicts wait to be asked
  pacing.Ended(calsync::ErrorKind::Unreachable);
  EXPECT_FALSE(pacing.Paused());  // trying again may help
  pacing.Ended(calsync::ErrorKind::WrongPassword);
  EXPECT_TRUE(pacing.Paused());
  pacing.Ended(calsync::ErrorKind::Timeout);
  EXPECT_TRUE(pacing.Paused());
  pacing.Ended(calsync::ErrorKind::None);  // Sync now went through
  EXPECT_FALSE(pacing.Paused());
  pacing.Ended(calsync::ErrorKind::None, true);  // No to deleting most of a side
  EXPECT_TRUE(pacing.Paused());
  pacing.AccountSet();
  EXPECT_FALSE(pacing.Paused());
  pacing.NotStarted(true);
  EXPECT_TRUE(pacing.Paused());
}

TEST(SyncServiceTest, AnAnswerToTakeTheServersIsKeptOnlyOverWhatTheUserSaw) {
  const auto answer = [](const char* uid, const char* local, calsync::Keep keep) {
    calsync::ConflictAnswer made;
    made.conflict.uid = uid;
    made.conflict.localText = local;
    made.keep = keep;
    return made;
  };
  const std::map<std::string, std::string> now = {
      {"same", "seen"}, {"typed", "typed meanwhile"}, {"mine", "new"}};
  const std::vector<calsync::ConflictAnswer> kept = calsync::AnswersStillValid(
      {answer("same", "seen", calsync::Keep::Server),
       answer("typed", "seen", calsync::Keep::Server),
       answer("gone", "seen", calsync::Keep::Server), answer("mine", "old", calsync::Keep::Here)},
      now);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].conflict.uid, "same");
  EXPECT_EQ(kept[1].conflict.uid, "mine");
  EXPECT_EQ(kept[1].conflict.localText, "new");  // what goes up is what stands here now
}

std::string Event(const char* start, const char* summary) {
  return std::string(
             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
             "DTSTAMP:20270101T000000Z\r\nDTSTART:") +
         start + "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

TEST(SyncServiceTest, AConflictIsNamedByEitherSidesDayAndTime) {
  calsync::ConflictItem conflict;
  conflict.localText = Event("20270105T093000", "Dentist");
  conflict.serverText = Event("20270106T100000", "Dentist moved");
  const ical::LocalZone zone;
  struct Case {
    calendar::Date day;
    std::optional<std::pair<int, int>> time;
    bool at;
  };
  const Case cases[] = {
      {{2027, 1, 5}, std::pair{9, 30}, true}, {{2027, 1, 6}, std::pair{10, 0}, true},
      {{2027, 1, 5}, std::nullopt, true},     {{2027, 1, 5}, std::pair{10, 0}, false},
      {{2027, 1, 7}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calsync::ConflictIsAt(conflict, c.day, c.time, zone), c.at) << c.day.day;
  }
  conflict.serverText.clear();  // deleted on the phone: here's day still names it
  EXPECT_TRUE(calsync::ConflictIsAt(conflict, {2027, 1, 5}, std::pair{9, 30}, zone));
}

TEST(SyncServiceTest, TheGuardNamesTheCalendarAndTheCount) {
  calsync::AccountSettings account;
  account.calendar = QUrl("https://example.org/ann/home/");
  calsync::DeletionGuard guard{22, 22, true, true};
  EXPECT_EQ(calsync::GuardText(guard, account),
            "The sync with the calendar https://example.org/ann/home/ would delete 22 of the 22 "
            "notes, repeats "
            "and diary days on the server. That is most of them, so nothing was deleted");
  account.calendarName = "Home";
  guard.onServer = false;
  EXPECT_NE(calsync::GuardText(guard, account)
                .find("calendar \"Home\" would delete 22 of the 22 notes, repeats "
                      "and diary days here, in this computer's calendar"),
            std::string::npos);
}

}  // namespace
}  // namespace calsync_test
