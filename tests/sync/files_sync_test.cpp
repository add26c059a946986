// Whole syncs of a data directory with a calendar behind a small server of
// our own: what travels, what comes back, and what is never written.
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "ical/uids.h"
#include "notes/note_time.h"
#include "sync/account.h"
#include "sync/await.h"
#include "sync/conflict_settling.h"
#include "sync/conflict_text.h"
#include "sync/files_local_side.h"
#include "sync/places_file.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/files_sync_fixture.h"

namespace calsync_test {
namespace {

using calendar::Date;
using calsync::FilesLocalSide;
using calsync::SyncReport;

const std::string kRepeat =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\n"
    "UID:choir@vespria\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261201T180000\r\nDURATION:PT1H\r\n"
    "RRULE:FREQ=WEEKLY\r\nSUMMARY:Choir\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(FilesSync, TheFirstSyncUploadsEverythingAndTheNextWritesNothing) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteNote({2027, 1, 5}, "2:00 PM", "Bakery");
  WriteEvents(kRepeat);
  WriteDay(kDay, "Snow.");
  const SyncReport first = Sync();
  ASSERT_TRUE(first.ok()) << first.error.text.toStdString();
  EXPECT_EQ(first.uploadedNew, 4);
  EXPECT_EQ(calendar_.resources.size(), 4);
  EXPECT_TRUE(calendar_.resources.contains("/cal/20261217T093000-note@vespria.ics"));
  EXPECT_TRUE(calendar_.resources.contains("/cal/choir@vespria.ics"));
  EXPECT_TRUE(calendar_.resources.contains("/cal/20261217-diary@vespria.ics"));
  ExpectIdempotent();
}

TEST_F(FilesSync, TheOtherDevicesAddsChangesAndDeletesComeIn) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteNote(kDay, "11:00 AM", "Gym");
  WriteEvents(kRepeat);
  ASSERT_TRUE(Sync().ok());
  calendar_.resources["/cal/new.ics"] = QByteArray::fromStdString(PhoneEvent("new@phone", "20261218T080000", "Breakfast"));
  Resource("20261217T093000-note@vespria") = QByteArray::fromStdString(
      PhoneEvent("20261217T093000-note@vespria", "20261217T093000", "Dentist at Dr. Berg"));
  calendar_.resources.remove("/cal/choir@vespria.ics");
  calendar_.resources.remove("/cal/20261217T110000-note@vespria.ics");
  const SyncReport report = Sync();
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(report.takenFromServer, 2);
  EXPECT_EQ(report.deletedLocally, 2);
  EXPECT_EQ(Notes(kDay.Month()), (std::vector<std::string>{"17 9:30 AM Dentist at Dr. Berg", "18 8:00 AM Breakfast"}));
  EXPECT_EQ(Events().find("choir@vespria"), std::string::npos);
  ExpectIdempotent();
}

// The phone's event lands on a taken time: it goes to the next free slot of
// its hour and stays there, under its own UID, with the server untouched.
TEST_F(FilesSync, AnEventOnATakenSlotMovesOnceAndStays) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  ASSERT_TRUE(Sync().ok());
  const QByteArray lunch = QByteArray::fromStdString(PhoneEvent("lunch@phone", "20261217T093000", "Lunch"));
  calendar_.resources["/cal/lunch.ics"] = lunch;
  const SyncReport report = Sync();
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(report.takenFromServer, 1);
  EXPECT_EQ(Notes(kDay.Month()), (std::vector<std::string>{"17 9:30 AM Dentist", "17 9:35 AM Lunch"}));
  ExpectIdempotent();
  EXPECT_EQ(calendar_.resources["/cal/lunch.ics"], lunch);
  EXPECT_EQ(calendar_.resources.size(), 2);
  // The state lost: matched again by UID and text, nothing duplicated.
  std::filesystem::remove(StatePath());
  const SyncReport rebuilt = Sync();
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error.text.toStdString();
  EXPECT_TRUE(rebuilt.rebuilt);
  EXPECT_EQ(rebuilt.matched, 2);
  EXPECT_EQ(rebuilt.conflicts.size(), 0u);
  ExpectIdempotent();
}

// The places lost: the rebuild finds the note by its words within its hour,
// and in the end neither side holds it twice.
TEST_F(FilesSync, LostPlacesEndWithoutDuplicates) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  calendar_.resources["/cal/lunch.ics"] = QByteArray::fromStdString(PhoneEvent("lunch@phone", "20261217T093000", "Lunch"));
  ASSERT_TRUE(Sync().ok());
  std::filesystem::remove(PlacesFile());
  for (int round = 0; round < 2; ++round) {
    const SyncReport report = Sync();
    ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
    EXPECT_EQ(report.conflicts.size(), 0u);
  }
  EXPECT_EQ(Notes(kDay.Month()), (std::vector<std::string>{"17 9:30 AM Dentist", "17 9:35 AM Lunch"}));
  EXPECT_EQ(calendar_.resources.size(), 2);
  EXPECT_TRUE(calendar_.resources.contains("/cal/lunch.ics"));
  ExpectIdempotent();
}

TEST_F(FilesSync, AChangeOnBothSidesWritesNothingForItAndIsListed) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteNote(kDay, "11:00 AM", "Gym");
  ASSERT_TRUE(Sync().ok());
  WriteNote(kDay, "9:30 AM", "Dentist, bring X-rays");
  WriteNote(kDay, "11:00 AM", "Gym with Tom");
  Resource("20261217T093000-note@vespria") = QByteArray::fromStdString(
      PhoneEvent("20261217T093000-note@vespria", "20261217T093000", "Dentist cancelled?"));
  const QByteArray serverBefore = Resource("20261217T093000-note@vespria");
  const auto monthBefore = Notes(kDay.Month());
  std::vector<calsync::ConflictItem> conflicts;
  const SyncReport report = Sync(nullptr, nullptr, &conflicts);
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(report.conflicts, std::vector<std::string>{"20261217T093000-note@vespria"});
  EXPECT_EQ(report.uploadedChanged, 1);  // the gym went up; the dentist stays as it was on both sides
  EXPECT_EQ(Resource("20261217T093000-note@vespria"), serverBefore);
  EXPECT_EQ(Notes(kDay.Month()), monthBefore);
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(calsync::ConflictLine(conflicts[0], ical::LocalZone()),
            "2026-12-17 9:30 AM: here \"Dentist, bring X-rays\", on the server \"Dentist cancelled?\"");
}

// With a month file that cannot be read, nothing is synced: its notes do
// not look deleted, and nothing is written on either side.
TEST_F(FilesSync, AnUnreadableMonthDeletesNothingAnywhere) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteNote({2027, 1, 5}, "2:00 PM", "Bakery");
  ASSERT_TRUE(Sync().ok());
  const std::string month = notes::MonthNotesFileName(data_, {2027, 1});
  std::filesystem::rename(month, month + ".away");
  std::filesystem::create_directory(month);
  calendar_.resources["/cal/new.ics"] = QByteArray::fromStdString(PhoneEvent("new@phone", "20270105T140000", "Bakery 2"));
  const auto resources = calendar_.resources;
  const auto files = Snapshot();
  int serverWrites = -1;
  int localWrites = -1;
  const SyncReport report = Sync(&serverWrites, &localWrites);
  EXPECT_EQ(report.error.kind, calsync::ErrorKind::LocalFailed);
  EXPECT_NE(report.error.text.toStdString().find(month), std::string::npos) << report.error.text.toStdString();
  EXPECT_EQ(serverWrites, 0);
  EXPECT_EQ(localWrites, 0);
  EXPECT_EQ(calendar_.resources, resources);
  EXPECT_EQ(Snapshot(), files);
}

// A diary day and a repeat changed on the phone come back as they are, and
// a second sync neither sends them back nor writes them again.
TEST_F(FilesSync, ChangedRepeatsAndDaysComeBackOnce) {
  WriteEvents(kRepeat);
  WriteDay(kDay, "Snow.");
  ASSERT_TRUE(Sync().ok());
  std::string repeat = kRepeat;
  repeat.replace(repeat.find("FREQ=WEEKLY"), 11, "FREQ=WEEKLY;COUNT=3");
  Resource("choir@vespria") = QByteArray::fromStdString(repeat);
  Resource("20261217-diary@vespria") = QByteArray::fromStdString(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VJOURNAL\r\nUID:20261217-diary@vespria\r\n"
      "DTSTAMP:20261218T000000Z\r\nDTSTART;VALUE=DATE:20261217\r\nDESCRIPTION:Snow.\\nAnd more snow.\r\n"
      "END:VJOURNAL\r\nEND:VCALENDAR\r\n");
  const SyncReport report = Sync();
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(report.takenFromServer, 2);
  EXPECT_NE(Events().find("COUNT=3"), std::string::npos);
  EXPECT_EQ(Day(kDay), "Snow.\r\nAnd more snow.");
  ExpectIdempotent();
}

// A note keeps a time and 24 characters, a diary day its text: editing
// them here sends the server's item back with just that changed, so the
// place, the alarm and the rest of the summary stay on every device.
TEST_F(FilesSync, AnEditHereKeepsWhatOnlyTheServersItemHolds) {
  const std::string alarm =
      "LOCATION:Café Mimi\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Lunch\r\n"
      "END:VALARM\r\n";
  calendar_.resources["/cal/lunch.ics"] = QByteArray::fromStdString(
      PhoneEvent("lunch@phone", "20261217T123000", "Lunch with Anna and the whole project team", alarm));
  calendar_.resources["/cal/trip.ics"] = QByteArray::fromStdString(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VJOURNAL\r\nUID:trip@phone\r\n"
      "DTSTAMP:20261218T000000Z\r\nDTSTART;VALUE=DATE:20261217\r\nSUMMARY:Trip\r\nCATEGORIES:Travel\r\n"
      "DESCRIPTION:Snow.\r\nEND:VJOURNAL\r\nEND:VCALENDAR\r\n");
  const QByteArray planning = QByteArray::fromStdString(
      PhoneEvent("planning@phone", "20261217T150000", "Planning with the whole project team"));
  calendar_.resources["/cal/planning.ics"] = planning;
  ASSERT_TRUE(Sync().ok());
  ASSERT_EQ(Notes(kDay.Month()), (std::vector<std::string>{"17 12:30 PM Lunch with Anna and the",
                                                           "17 3:00 PM Planning with the whole"}));
  WriteNote(kDay, "12:30 PM", "Lunch at Mimi's");
  WriteDay(kDay, "Snow.\nSledging!");
  const SyncReport report = Sync();
  ASSERT_TRUE(report.ok()) << report.error.text.toStdString();
  EXPECT_EQ(report.uploadedChanged, 2);
  EXPECT_EQ(report.conflicts.size(), 0u);
  EXPECT_EQ(calendar_.resources["/cal/planning.ics"], planning);

  const std::string lunch = calendar_.resources["/cal/lunch.ics"].toStdString();
  for (const char* kept : {"UID:lunch@phone", "LOCATION:Café Mimi", "BEGIN:VALARM", "TRIGGER:-PT15M",
                           "DTSTART:20261217T123000", "DURATION:PT1H", "SUMMARY:Lunch at Mimi's"}) {
    EXPECT_NE(lunch.find(kept), std::string::npos) << kept << " in\n" << lunch;
  }
  EXPECT_EQ(lunch.find("project team"), std::string::npos) << lunch;
  EXPECT_EQ(lunch.find("DTSTAMP:20261201T120000Z"), std::string::npos) << "the stamp says it changed";
  const std::string trip = calendar_.resources["/cal/trip.ics"].toStdString();
  for (const char* kept : {"UID:trip@phone", "SUMMARY:Trip", "CATEGORIES:Travel", "DTSTART;VALUE=DATE:20261217",
                           "DESCRIPTION:Snow.\\nSledging!"}) {
    EXPECT_NE(trip.find(kept), std::string::npos) << kept << " in\n" << trip;
  }
  ExpectIdempotent();

  // Another step in the schedule changes every note's length here, which
  // a note does not take from the server's item either: nothing is written.
  minuteStep_ = 30;
  int serverWrites = -1;
  const SyncReport step = Sync(&serverWrites);
  ASSERT_TRUE(step.ok()) << step.error.text.toStdString();
  EXPECT_EQ(serverWrites, 0);
  EXPECT_EQ(calendar_.resources["/cal/lunch.ics"].toStdString(), lunch);
  EXPECT_EQ(calendar_.resources["/cal/planning.ics"], planning);
  ExpectIdempotent();
}

// Both sides changed the phone's lunch and the user keeps the words typed
// here: the server's item keeps its place, and the next sync finds both
// sides the same.
TEST_F(FilesSync, KeepingTheWordsHereInAConflictKeepsTheServersPlace) {
  calendar_.resources["/cal/lunch.ics"] =
      QByteArray::fromStdString(PhoneEvent("lunch@phone", "20261217T123000", "Lunch", "LOCATION:Café Mimi\r\n"));
  ASSERT_TRUE(Sync().ok());
  WriteNote(kDay, "12:30 PM", "Lunch, table for 4");
  calendar_.resources["/cal/lunch.ics"] = QByteArray::fromStdString(
      PhoneEvent("lunch@phone", "20261217T123000", "Lunch with Ben", "LOCATION:Café Mimi\r\n"));
  std::vector<calsync::ConflictItem> conflicts;
  ASSERT_TRUE(Sync(nullptr, nullptr, &conflicts).ok());
  ASSERT_EQ(conflicts.size(), 1u);

  calsync::CalDavClient client(account_);
  FilesLocalSide side(data_, PlacesFile(), minuteStep_);
  const calsync::SyncError settled = calsync::Await<calsync::SyncError>([&](auto done) {
    calsync::SettleConflict(client, side, account_.calendar, conflicts[0], calsync::Keep::Here, done);
  });
  ASSERT_TRUE(settled.ok()) << settled.text.toStdString();
  const std::string lunch = calendar_.resources["/cal/lunch.ics"].toStdString();
  EXPECT_NE(lunch.find("SUMMARY:Lunch\\, table for 4"), std::string::npos) << lunch;
  EXPECT_NE(lunch.find("LOCATION:Café Mimi"), std::string::npos) << lunch;
  const SyncReport after = Sync();
  ASSERT_TRUE(after.ok()) << after.error.text.toStdString();
  EXPECT_EQ(after.conflicts.size(), 0u);
  EXPECT_EQ(after.summary(), "1 found the same on both sides");
  ExpectIdempotent();
}

// The phone's event finds every time of its hour taken here: it is left
// alone and told, the rest of the sync goes on, and once a time is free
// the next sync files it.
TEST_F(FilesSync, AnEventWithNoRoomInItsHourIsLeftForTheNextSync) {
  for (int minute = 0; minute < 60; minute += 5) {
    WriteNote(kDay, notes::TimeText(9, minute), "Busy " + std::to_string(minute));
  }
  ASSERT_TRUE(Sync().ok());
  calendar_.resources["/cal/lunch.ics"] = QByteArray::fromStdString(PhoneEvent("lunch@phone", "20261217T093000", "Lunch"));
  calendar_.resources["/cal/bakery.ics"] = QByteArray::fromStdString(PhoneEvent("bakery@phone", "20261217T140000", "Bakery"));
  const SyncReport full = Sync();
  ASSERT_TRUE(full.ok()) << full.error.text.toStdString();
  EXPECT_EQ(full.takenFromServer, 1);
  ASSERT_EQ(full.problems.size(), 1u);
  EXPECT_NE(full.problems[0].find("every time of its hour holds a note"), std::string::npos) << full.problems[0];
  EXPECT_FALSE(full.tokenAdvanced);
  EXPECT_EQ(Notes(kDay.Month()).back(), "17 2:00 PM Bakery");

  ASSERT_TRUE(notes::LoadMonthNotes(*store_, data_, kDay.Month()).ok);
  notes::ClearSlot(*store_, kDay.day, 9, 11);
  notes::MarkNotesChanged(*store_, kDay.Month());
  ASSERT_TRUE(notes::SaveMonthNotes(*store_, data_).ok);
  const SyncReport freed = Sync();
  ASSERT_TRUE(freed.ok()) << freed.error.text.toStdString();
  EXPECT_EQ(freed.problems.size(), 0u);
  EXPECT_EQ(freed.takenFromServer, 1);
  EXPECT_EQ(freed.deletedOnServer, 1);  // the note freed here
  const std::vector<std::string> notes = Notes(kDay.Month());
  EXPECT_NE(std::find(notes.begin(), notes.end(), "17 9:55 AM Lunch"), notes.end());
  ExpectIdempotent();
}

}  // namespace
}  // namespace calsync_test
