// The program's files as the local side of a sync: what items() gives, and
// what put() and remove() write, over a data directory of the test's own.
#include "sync/files_local_side.h"

#include <QDateTime>
#include <QTimeZone>
#include <filesystem>

#include "ical/uids.h"
#include "notes/note_time.h"
#include "sync/local_items.h"
#include "sync/places_file.h"
#include "sync/resource_text.h"
#include "sync/rules/sync_state.h"
#include "tests/support/cut_time_note.h"
#include "tests/support/test_files.h"
#include "tests/sync/data_files_fixture.h"

namespace calsync_test {
namespace {

using calendar::Date;
using calsync::FilesLocalSide;
using calsync::LocalPut;

// The tests spell this day out in their UIDs, DTSTART lines and expected notes ("20261217", "17
// 9:30 AM"), so a new date here means changing those strings too.
constexpr Date kDay{2026, 12, 17};
// Length in minutes that a note gets when it becomes an event, as a note keeps only a start: 20
// here gives the DURATION:PT20M expected below.
constexpr int kStep = 20;

// The body goes in as it stands, so it must be whole components with every line ended by CRLF, or
// END:VCALENDAR would run into its last line.
std::string Ical(const std::string& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other device//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// start is pasted right behind the property name and so brings its own colon or parameters, as
// ":20261217T093000" does. DTEND gets the same value. more takes whole property lines, each with
// its CRLF.
std::string Event(const std::string& uid, const std::string& start, const std::string& summary,
                  const std::string& more = "") {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20261201T120000Z\r\nDTSTART" + start +
         "\r\nDTEND" + start + "\r\nSUMMARY:" + summary + "\r\n" + more + "END:VEVENT\r\n";
}

// The zone that the TZID=Europe/Berlin times in kChoir refer to. It has RRULE lines of its own,
// both yearly, so a search for the choir's rule has to name more than "RRULE".
const std::string kBerlin =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
    "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "END:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// A weekly choir in Berlin's time with one evening moved: one series.
const std::string kChoir = Ical(
    kBerlin +
    "BEGIN:VEVENT\r\nUID:choir@phone\r\nDTSTAMP:20261201T120000Z\r\nRECURRENCE-ID;TZID=Europe/Berlin:20261208T180000\r\n"
    "DTSTART;TZID=Europe/Berlin:20261209T180000\r\nDURATION:PT1H\r\nSUMMARY:Choir (moved)\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:choir@phone\r\nDTSTAMP:20261201T120000Z\r\nDTSTART;TZID=Europe/Berlin:20261201T180000\r\n"
    "DURATION:PT1H\r\nRRULE:FREQ=WEEKLY;COUNT=10\r\nSUMMARY:Choir\r\nEND:VEVENT\r\n");

// Puts a FilesLocalSide over the test's data directory. Each call of Side() makes a new object on
// the same files, so whatever a second side knows of an earlier put has come from disk, as on a
// later run of the program.
class FilesSide : public DataFilesTest {
 protected:
  // The key must be the one given to SyncStatePath in APlacesFileDamagedOrMissingResetsTheState,
  // so that places and state belong to the same sync.
  std::string PlacesFile() const { return calsync::PlacesPath(data_, "0123456789abcdef"); }
  FilesLocalSide Side() const { return FilesLocalSide(data_, PlacesFile(), kStep); }

  // Uses EXPECT, since a gtest ASSERT cannot stand in a function that returns a value. After a
  // failure the test goes on with whatever the map holds.
  std::map<std::string, std::string> Items(FilesLocalSide& side) {
    std::map<std::string, std::string> items;
    std::string error;
    EXPECT_TRUE(side.items(items, error)) << error;
    return items;
  }
  // Reads through a side made for this one call: what the next run would find, with nothing
  // remembered from the side under test.
  std::map<std::string, std::string> Items() {
    FilesLocalSide side = Side();
    return Items(side);
  }

  // Reads the items before it puts, the order a sync keeps; after an items() that failed, put()
  // only gives an error. The helper expects the put to succeed, so tests of a refused put call
  // side.put() themselves.
  LocalPut Put(FilesLocalSide& side, const std::string& uid, const std::string& text) {
    std::map<std::string, std::string> items;
    std::string error;
    EXPECT_TRUE(side.items(items, error)) << error;
    const LocalPut put = side.put(uid, text);
    EXPECT_EQ(put.error, "");
    return put;
  }
};

// Two notes in different months, one series and one diary day make four items. The choir's two
// VEVENTs share a UID and so count once.
TEST_F(FilesSide, EveryNoteSeriesAndDayIsOneItemUnderTheExportsUid) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteNote({2027, 1, 3}, "2:05 PM", "Bakery");
  WriteEvents(kChoir);
  WriteDay(kDay, "Snow.\r\nThen rain.");
  const auto items = Items();
  ASSERT_EQ(items.size(), 4u);
  // The UID is made from the slot, in 24-hour form: 9:30 AM gives T093000, and 2:05 PM further
  // down gives T140500.
  const std::string note = items.at("20261217T093000-note@vespria");
  EXPECT_NE(note.find("DTSTART:20261217T093000\r\n"), std::string::npos) << note;
  EXPECT_NE(note.find("DURATION:PT20M\r\n"), std::string::npos) << note;
  EXPECT_NE(note.find("SUMMARY:Dentist\r\n"), std::string::npos) << note;
  EXPECT_TRUE(items.count("20270103T140500-note@vespria"));
  const std::string day = items.at("20261217-diary@vespria");
  EXPECT_NE(day.find("BEGIN:VJOURNAL"), std::string::npos);
  EXPECT_NE(day.find("DTSTART;VALUE=DATE:20261217\r\n"), std::string::npos) << day;
  // The line break kept in the diary as CRLF travels as a backslash and an n, the way iCalendar
  // text writes it.
  EXPECT_NE(day.find("DESCRIPTION:Snow.\\nThen rain.\r\n"), std::string::npos) << day;
  // The series: its zone, the rule's own component before its moved evening.
  const std::string choir = items.at("choir@phone");
  const std::size_t zone = choir.find("BEGIN:VTIMEZONE");
  // FREQ=WEEKLY is part of the search because the zone's yearly rules would match a plain RRULE
  // first. kChoir lists the moved evening before the rule, so the order checked here is one that
  // items() has made.
  const std::size_t rule = choir.find("RRULE:FREQ=WEEKLY");
  const std::size_t moved = choir.find("RECURRENCE-ID");
  ASSERT_NE(zone, std::string::npos);
  EXPECT_LT(zone, rule);
  EXPECT_LT(rule, moved);
  // Every item must read back as a resource under the very UID it is keyed by, since the sync
  // matches the two sides by that UID.
  for (const auto& [uid, text] : items) {
    const calsync::ResourceText read = calsync::ReadResourceText(text);
    EXPECT_TRUE(read.ok()) << uid << ": " << read.error;
    EXPECT_EQ(read.uid, uid);
  }
}

// A note whose text names another time than its slot (another program's
// file) goes up at its slot's time and under its UID, as the export and the
// reminders take it; the sync once took the text's minute within the hour.
TEST_F(FilesSide, ANoteWhoseTextNamesAnotherTimeIsAnItemAtItsSlotsTime) {
  // This test writes the month file itself instead of through WriteNote, so it sees to the
  // directory first.
  std::filesystem::create_directories(data_);
  ::WriteFile(notes::MonthNotesFileName(data_, kDay.Month()), CutTimeMonthFile(kDay.day));
  const auto items = Items();
  ASSERT_EQ(items.size(), 1u);
  // Built from the slot's hour and minute, not from the text's. The DTSTART literal below has to
  // name the same slot, 01:35.
  const std::string uid = ical::NoteUid(kDay, kCutTimeHour, kCutTimeMinute);
  ASSERT_TRUE(items.count(uid)) << items.begin()->first;
  EXPECT_NE(items.at(uid).find("DTSTART:20261217T013500\r\n"), std::string::npos) << items.at(uid);
}

// Notes and diary days on a day other calendars lack are left out of the
// items, and counted, so the sync can tell them as the export does.
TEST_F(FilesSide, NotesAndDaysOnADayOtherCalendarsLackAreLeftOutAndCounted) {
  // 1900 and 2100 divide by 100 but not by 400, so the Gregorian calendar gives them no 29
  // February. The note on the 28th shows that the rest of such a month still goes up.
  WriteNote({1900, 2, 29}, "9:30 AM", "Leap");
  WriteNote({1900, 2, 28}, "9:30 AM", "Eve");
  WriteDay({2100, 2, 29}, "Leap day.");
  FilesLocalSide side = Side();
  const auto items = Items(side);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items.count("19000228T093000-note@vespria"));
  EXPECT_EQ(side.datesLeftOut(), 2);
  // A second reading by the same side starts its count afresh; a count that ran on would give 4
  // here.
  Items(side);
  EXPECT_EQ(side.datesLeftOut(), 2) << "counted once a reading";
}

// The same files give the same bytes, on every run: an item's hash changes
// only when the user changed it.
TEST_F(FilesSide, ItemsAreTheSameBytesEveryTime) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteEvents(kChoir);
  WriteDay(kDay, "Snow.");
  const auto first = Items();
  const auto second = Items();
  EXPECT_EQ(first, second);
  for (const auto& [uid, text] : first) {
    // Notes and days carry one fixed DTSTAMP, as a stamp from the clock would change their bytes
    // on every run. The choir comes with stamps of its own.
    if (uid == "choir@phone") continue;
    EXPECT_NE(text.find("DTSTAMP:19700101T000000Z"), std::string::npos) << text;
  }
}

// The cut counts code points, not bytes or UTF-16 units. "Zahnarzt bei Dr. Müller-" is 24
// characters though ü takes two bytes, and in the party's title each emoji counts as one.
TEST_F(FilesSide, ATimedEventBecomesANoteAtItsLocalTimeCutTo24Characters) {
  struct Case {
    const char* name;
    std::string start;    // DTSTART's parameters and value
    std::string summary;
    std::string note;     // what the slot keeps
  };
  // The UTC moment's local wall clock, whatever zone the test runs in.
  const QDateTime utc(QDate(2026, 12, 17), QTime(14, 0), Qt::UTC);
  // Far enough east of UTC, 14:00 UTC is already the 18th, so the expected day is taken from this
  // value as well as the time.
  const QDateTime local = utc.toLocalTime();
  const Case cases[] = {
      {"floating", ":20261217T093000", "Dentist", "Dentist"},
      {"utc", ":20261217T140000Z", "Call Anna", "Call Anna"},
      {"long", ":20261217T160000", "Zahnarzt bei Dr. Müller-Lüdenscheidt", "Zahnarzt bei Dr. Müller-"},
      {"emoji", ":20261217T170000", "Party 🎉🎉 with everyone from work", "Party 🎉🎉 with everyone f"},
  };
  // The side is new for each case but the directory is shared, so the four notes pile up and are
  // looked for together after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilesLocalSide side = Side();
    const std::string uid = std::string(c.name) + "@phone";
    const LocalPut put = Put(side, uid, Ical(Event(uid, c.start, c.summary)));
    const auto items = Items();
    ASSERT_TRUE(items.count(uid));
    // What put() returns must be byte for byte what a later items() gives. Any difference would
    // look like a change made by the user on the next sync.
    EXPECT_EQ(items.at(uid), put.text);
    EXPECT_NE(put.text.find("SUMMARY:" + c.note + "\r\n"), std::string::npos) << put.text;
  }
  const auto notes = Notes(kDay.Month());
  const std::string utcTime =
      notes::TimeText(local.time().hour(), local.time().minute());
  // Notes() lists a note as day, time and text, so the day number has to be the local one too.
  EXPECT_NE(std::find(notes.begin(), notes.end(),
                      std::to_string(local.date().day()) + " " + utcTime + " Call Anna"),
            notes.end());
  EXPECT_NE(std::find(notes.begin(), notes.end(), "17 9:30 AM Dentist"), notes.end());
  EXPECT_NE(std::find(notes.begin(), notes.end(), "17 4:00 PM Zahnarzt bei Dr. Müller-"), notes.end());
}

// A note slot has room for neither a rule nor a whole day, so these two are kept as iCalendar in
// the events file, with zone and location, and no note appears.
TEST_F(FilesSide, RepeatsAndAllDayEventsGoToTheEventsFileAsTheyCame) {
  FilesLocalSide side = Side();
  const LocalPut choir = Put(side, "choir@phone", kChoir);
  const std::string allDay =
      Ical("BEGIN:VEVENT\r\nUID:xmas@phone\r\nDTSTAMP:20261201T120000Z\r\nDTSTART;VALUE=DATE:20261224\r\n"
           "DTEND;VALUE=DATE:20261227\r\nSUMMARY:Holidays at grandma's\r\nLOCATION:Hamburg\r\nEND:VEVENT\r\n");
  const LocalPut holidays = Put(side, "xmas@phone", allDay);
  const std::string file = Events();
  EXPECT_NE(file.find("RRULE:FREQ=WEEKLY;COUNT=10"), std::string::npos);
  EXPECT_NE(file.find("TZID:Europe/Berlin"), std::string::npos);
  EXPECT_NE(file.find("LOCATION:Hamburg"), std::string::npos);
  EXPECT_TRUE(Notes(kDay.Month()).empty());
  const auto items = Items();
  EXPECT_EQ(items.at("choir@phone"), choir.text);
  EXPECT_EQ(items.at("xmas@phone"), holidays.text);
  // The stored series need not match the server's text byte for byte, as its components may be in
  // another order. sameAsLocal() is what keeps that from counting as a change.
  EXPECT_TRUE(side.sameAsLocal(items.at("choir@phone"), kChoir));
  EXPECT_TRUE(side.sameAsLocal(items.at("xmas@phone"), allDay));
  // A new version of the series replaces the old one whole.
  std::string fewer = kChoir;
  // 8 is the length of "COUNT=10". The new text must not contain the old one, or the search for
  // COUNT=10 below would prove nothing.
  fewer.replace(fewer.find("COUNT=10"), 8, "COUNT=4");
  const LocalPut changed = Put(side, "choir@phone", fewer);
  EXPECT_EQ(Events().find("COUNT=10"), std::string::npos);
  EXPECT_NE(Events().find("COUNT=4"), std::string::npos);
  EXPECT_EQ(Items().at("choir@phone"), changed.text);
}

TEST_F(FilesSide, AJournalEntryReplacesItsDaysDiaryText) {
  WriteDay(kDay, "Old words.");
  FilesLocalSide side = Side();
  const std::string journal =
      Ical("BEGIN:VJOURNAL\r\nUID:20261217-diary@vespria\r\nDTSTAMP:20261201T120000Z\r\n"
           "DTSTART;VALUE=DATE:20261217\r\nDESCRIPTION:Snow at last.\\nSledging with Ben.\r\nEND:VJOURNAL\r\n");
  // The UID is the day's own, so the text replaces "Old words."; a journal under a foreign UID is
  // added to the day instead, as AnotherJournalOnADayWithTextJoinsIt shows.
  const LocalPut put = Put(side, "20261217-diary@vespria", journal);
  EXPECT_EQ(Day(kDay), "Snow at last.\r\nSledging with Ben.");
  EXPECT_EQ(Items().at("20261217-diary@vespria"), put.text);
  EXPECT_TRUE(side.sameAsLocal(put.text, journal));
}

// The slot is taken by another note: the next free slot of the hour, and
// the server's UID stays with it on every later run.
TEST_F(FilesSide, ATakenSlotSendsTheEventToTheNextFreeSlotUnderItsOwnUid) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  const std::string lunch = Ical(Event("lunch@phone", ":20261217T093000", "Lunch with Ben"));
  {
    FilesLocalSide side = Side();
    const LocalPut put = Put(side, "lunch@phone", lunch);
    // Slots lie five minutes apart, so with 9:30 taken the event lands at 9:35.
    EXPECT_NE(put.text.find("DTSTART:20261217T093500"), std::string::npos) << put.text;
    EXPECT_TRUE(side.sameAsLocal(put.text, lunch)) << "the server's time, filed where it could be";
  }
  EXPECT_EQ(Notes(kDay.Month()), (std::vector<std::string>{"17 9:30 AM Dentist", "17 9:35 AM Lunch with Ben"}));
  // A new side can know that the 9:35 note belongs to lunch@phone only from the places file.
  FilesLocalSide later = Side();
  const auto items = Items(later);
  ASSERT_TRUE(items.count("lunch@phone"));
  // Were the note listed under its slot's UID, the sync would take it for a new note and
  // lunch@phone for a deleted one.
  EXPECT_FALSE(items.count("20261217T093500-note@vespria"));
  EXPECT_TRUE(items.count("20261217T093000-note@vespria"));
  // The local item says 9:35 and the server 9:30, yet they are equal, because the place keeps the
  // time asked for beside the slot used. Otherwise the shift would go up to the server as an edit.
  EXPECT_TRUE(later.sameAsLocal(items.at("lunch@phone"), lunch));
  // The places file: whole, private, with its end line.
  const std::string places = ReadFile(PlacesFile());
  // rfind from position 0 can match only at the very start, so this checks that the file begins
  // with its header.
  EXPECT_EQ(places.rfind("VESPRIA SYNC PLACES 1\n", 0), 0u);
  EXPECT_NE(places.find("\nend 1 "), std::string::npos) << places;
  // Exactly read and write for the owner, with no rights for group or others.
  EXPECT_EQ(std::filesystem::status(PlacesFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FilesSide, AFullHourIsAProblemAndNothingIsWritten) {
  // Twelve notes, from 9:00 to 9:55, take every slot of the hour.
  for (int minute = 0; minute < 60; minute += 5) {
    WriteNote(kDay, notes::TimeText(9, minute), "Busy " + std::to_string(minute));
  }
  const auto before = Snapshot();
  FilesLocalSide side = Side();
  std::map<std::string, std::string> items;
  std::string error;
  ASSERT_TRUE(side.items(items, error));
  const LocalPut put = side.put("lunch@phone", Ical(Event("lunch@phone", ":20261217T093000", "Lunch")));
  // The refusal names the event by title, day and time, so that the user can tell which one was
  // not filed.
  EXPECT_NE(put.error.find("every time of its hour holds a note"), std::string::npos) << put.error;
  EXPECT_NE(put.error.find("\"Lunch\" of 2026-12-17 at 9:30 AM"), std::string::npos) << put.error;
  // The snapshot must not differ at all: a refused put leaves neither a note nor a changed file
  // behind.
  EXPECT_EQ(Snapshot(), before);
}

// One UID goes through four puts and must be in just one place after each. The new place may be
// another month's file or the events file, so the old one has to be cleared separately.
TEST_F(FilesSide, TheServerMovingAnEventClearsItsOldSlot) {
  FilesLocalSide side = Side();
  Put(side, "call@phone", Ical(Event("call@phone", ":20261217T093000", "Call Anna")));
  // To another day of another month, then to a repeat, then back to a note.
  Put(side, "call@phone", Ical(Event("call@phone", ":20270105T110000", "Call Anna")));
  EXPECT_TRUE(Notes(kDay.Month()).empty());
  EXPECT_EQ(Notes({2027, 1}), std::vector<std::string>{"5 11:00 AM Call Anna"});
  // With a rule added the event can no longer be a note: the January slot empties and the series
  // goes to the events file.
  Put(side, "call@phone",
      Ical(Event("call@phone", ":20270105T110000", "Call Anna", "RRULE:FREQ=DAILY;COUNT=3\r\n")));
  EXPECT_TRUE(Notes({2027, 1}).empty());
  EXPECT_NE(Events().find("UID:call@phone"), std::string::npos);
  // Without the rule it is a note again, and its entry must leave the events file, or the UID
  // would stand in both.
  const LocalPut back = Put(side, "call@phone", Ical(Event("call@phone", ":20270106T080000", "Call Anna")));
  EXPECT_EQ(Events().find("UID:call@phone"), std::string::npos);
  EXPECT_EQ(Notes({2027, 1}), std::vector<std::string>{"6 8:00 AM Call Anna"});
  const auto items = Items();
  EXPECT_EQ(items.size(), 1u);
  EXPECT_EQ(items.at("call@phone"), back.text);
}

// Our own note moved by the other device keeps its UID; the slot it left
// may take a new note, which then needs a UID of its own.
TEST_F(FilesSide, ANoteMovedByTheServerKeepsItsUidAndItsOldSlotGetsAnother) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  // The UID names the slot the note was first in, 9:30, and stays so after the move to 11:00. From
  // then on the time in a UID says nothing about where its note is.
  const std::string uid = ical::NoteUid(kDay, 9, 30);
  FilesLocalSide side = Side();
  Put(side, uid, Ical(Event(uid, ":20261217T110000", "Dentist")));
  EXPECT_EQ(Notes(kDay.Month()), std::vector<std::string>{"17 11:00 AM Dentist"});
  WriteNote(kDay, "9:30 AM", "Gym");
  const auto items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NE(items.at(uid).find("SUMMARY:Dentist"), std::string::npos);
  // Gym's slot would give the UID that Dentist still holds, and one of the two would be lost from
  // the map. The "-2" keeps them apart.
  EXPECT_NE(items.at("20261217T093000-note-2@vespria").find("SUMMARY:Gym"), std::string::npos);
}

// A task or an undated journal entry from the server is a series too: a new
// version replaces every entry of its UID, and a removal leaves none.
TEST_F(FilesSide, ATaskFromTheServerIsReplacedAndRemovedWhole) {
  // A task and a journal entry share one UID here, so replacing by kind of component would leave
  // the journal entry behind.
  FilesLocalSide side = Side();
  const std::string task = Ical(
      "BEGIN:VTODO\r\nUID:task@phone\r\nDTSTAMP:20261201T120000Z\r\nSUMMARY:Buy "
      "paint\r\nEND:VTODO\r\n"
      "BEGIN:VJOURNAL\r\nUID:task@phone\r\nDTSTAMP:20261201T120000Z\r\nSUMMARY:Which "
      "colour\r\nEND:VJOURNAL\r\n");
  Put(side, "task@phone", task);
  EXPECT_NE(Events().find("Which colour"), std::string::npos);
  std::string done = task;
  done.replace(done.find("Buy paint"), 9, "Paint bought");
  // Cuts from the journal entry up to END:VCALENDAR, so the new version holds the task alone and
  // "Which colour" has to vanish from the file.
  done.erase(done.find("BEGIN:VJOURNAL"), done.find("END:VCALENDAR") - done.find("BEGIN:VJOURNAL"));
  const LocalPut changed = Put(side, "task@phone", done);
  EXPECT_EQ(Events().find("Buy paint"), std::string::npos);
  EXPECT_EQ(Events().find("Which colour"), std::string::npos);
  EXPECT_NE(Events().find("Paint bought"), std::string::npos);
  EXPECT_EQ(Items().at("task@phone"), changed.text);
  EXPECT_EQ(side.remove("task@phone"), "");
  EXPECT_EQ(Events().find("Paint bought"), std::string::npos);
  EXPECT_TRUE(Items().empty());
}

TEST_F(FilesSide, RemoveClearsTheNoteTheSeriesOrTheDay) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  WriteNote(kDay, "10:00 AM", "Gym");
  WriteEvents(kChoir);
  WriteDay(kDay, "Snow.");
  FilesLocalSide side = Side();
  Items(side);
  // The last UID exists nowhere. Removing it succeeds, as what was asked for is already so.
  for (const char* uid : {"20261217T093000-note@vespria", "choir@phone", "20261217-diary@vespria",
                          "never@there"}) {
    EXPECT_EQ(side.remove(uid), "") << uid;
  }
  const auto items = Items();
  EXPECT_EQ(items.size(), 1u);
  EXPECT_TRUE(items.count("20261217T100000-note@vespria"));
  // The day's file itself goes; an emptied file left behind is not enough.
  EXPECT_FALSE(std::filesystem::exists(diary::MakeDiaryFileName(data_, kDay)));
}

// A month file that cannot be read is never written over, and its notes
// never look deleted: items() refuses, so nothing is synced.
TEST_F(FilesSide, AnUnreadableFileFailsItemsAndIsNeverWritten) {
  // This note's month stays readable throughout, which shows that one bad file elsewhere stops the
  // whole sync.
  WriteNote(kDay, "9:30 AM", "Dentist");
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"month", notes::MonthNotesFileName(data_, {2027, 2})},
      {"diary day", diary::MakeDiaryFileName(data_, {2027, 2, 3})},
      {"events file", notes::EventsFileName(data_)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory under the file's name exists but cannot be read as a file. That sets it apart
    // from a missing file, which just means no entries, and it works whatever rights the tests run
    // with.
    std::filesystem::create_directory(c.path);  // there, and no file to read
    const auto before = Snapshot();
    FilesLocalSide side = Side();
    std::map<std::string, std::string> items;
    std::string error;
    EXPECT_FALSE(side.items(items, error));
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    // Nor does a put or remove write anything then.
    EXPECT_NE(side.put("x@phone", Ical(Event("x@phone", ":20270203T100000", "Skiing"))).error, "");
    // Even a note in a month that reads well is not removed after items() has failed.
    EXPECT_NE(side.remove("20261217T093000-note@vespria"), "");
    EXPECT_EQ(Snapshot(), before);
    // Clears the way, so that the next case has only its own unreadable path.
    std::filesystem::remove(c.path);
  }
}

TEST_F(FilesSide, ANoteIsTheSameWhenTheServerAddsWhatANoteCannotKeep) {
  WriteNote(kDay, "9:30 AM", "Dentist");
  FilesLocalSide side = Side();
  const std::string mine = Items(side).at("20261217T093000-note@vespria");
  const std::string uid = "20261217T093000-note@vespria";
  struct Case {
    const char* name;
    std::string server;
    bool same;
  };
  // A note keeps a day, a time and 24 characters of text, and only these are compared. A location
  // or blanks at the end make no difference; ten minutes, one more sign or a rule do. With no
  // difference seen, the server's extras are not overwritten.
  const Case cases[] = {
      {"a location and an hour's length",
       Ical(Event(uid, ":20261217T093000", "Dentist", "LOCATION:Main St\r\n")), true},
      {"words past 24 characters", Ical(Event(uid, ":20261217T093000", "Dentist                     ")), true},
      {"other words", Ical(Event(uid, ":20261217T093000", "Dentist!")), false},
      {"another time", Ical(Event(uid, ":20261217T094000", "Dentist")), false},
      {"another day", Ical(Event(uid, ":20261218T093000", "Dentist")), false},
      {"a repeat", Ical(Event(uid, ":20261217T093000", "Dentist", "RRULE:FREQ=DAILY\r\n")), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(side.sameAsLocal(mine, c.server), c.same) << c.name;
  }
}

// A journal entry of another UID on a day with a text of its own: its
// words join the day's, as the import adds them; nothing is lost.
TEST_F(FilesSide, AnotherJournalOnADayWithTextJoinsIt) {
  WriteDay(kDay, "Snow.");
  FilesLocalSide side = Side();
  const LocalPut put = Put(side, "j1@phone",
                           Ical("BEGIN:VJOURNAL\r\nUID:j1@phone\r\nDTSTAMP:20261201T120000Z\r\n"
                                "DTSTART;VALUE=DATE:20261217\r\nDESCRIPTION:Sledging.\r\nEND:VJOURNAL\r\n"));
  // An empty text without an error says that this UID has no item of its own: its words are now
  // part of the day's item.
  EXPECT_EQ(put.text, "");
  EXPECT_EQ(Day(kDay), "Snow.\r\n\r\nSledging.");
  const auto items = Items();
  EXPECT_EQ(items.size(), 1u);
  // The day keeps its own UID, and j1@phone does not show up beside it, so the words are not sent
  // up twice.
  EXPECT_TRUE(items.count("20261217-diary@vespria"));
}

// State and places are only good together. Without the places, a note filed for the server would
// appear under its slot's UID, and a state still naming the server's UID would make it look
// deleted.
TEST_F(FilesSide, APlacesFileDamagedOrMissingResetsTheState) {
  const std::string state = calsync::SyncStatePath(data_, "0123456789abcdef");
  calsync::SyncState synced;
  // Any one record will do, as the test looks only at whether the state file is there.
  synced.byUid["a@b"] = calsync::ResourceRecord{"/cal/a.ics", "\"1\"", "x", "y"};
  ASSERT_TRUE(calsync::SaveSyncState(state, synced).ok());
  // Missing while the state is there: the state goes, an empty file comes.
  calsync::PreparedSync prepared = calsync::PrepareFilesSync(state, PlacesFile());
  EXPECT_EQ(prepared.error, "");
  EXPECT_NE(prepared.notice.find("missing"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(state));
  ASSERT_TRUE(std::filesystem::exists(PlacesFile()));
  // Whole: nothing to do.
  ASSERT_TRUE(calsync::SaveSyncState(state, synced).ok());
  prepared = calsync::PrepareFilesSync(state, PlacesFile());
  EXPECT_EQ(prepared.notice, "");
  EXPECT_TRUE(std::filesystem::exists(state));
  // Damaged (one byte changed): the state goes again.
  std::string places = ReadFile(PlacesFile());
  // Falls within the header's first word, turning its P into an x.
  places[3] = 'x';
  ASSERT_TRUE(storage::WriteFileAtomically(PlacesFile(), places).ok());
  prepared = calsync::PrepareFilesSync(state, PlacesFile());
  EXPECT_NE(prepared.notice.find("damaged"), std::string::npos) << prepared.notice;
  EXPECT_FALSE(std::filesystem::exists(state));
}

TEST(PlacesFile, ReadsBackWhatItWritesAndRefusesAnyChange) {
  calsync::Places places;
  // The first time is the slot used, 9:35, the second the time the server asked for, 9:30.
  places.notes["lunch@phone"] = calsync::NotePlace{{2026, 12, 17}, 9, 35, 9, 30};
  // UIDs come from other programs and may hold blanks or percent signs, which have to come back
  // unchanged.
  places.notes["odd uid with blanks%"] = calsync::NotePlace{{2027, 1, 5}, 23, 55, 23, 50};
  places.days["j1@phone"] = {2026, 12, 17};
  const std::string text = calsync::FormatPlaces(places);
  calsync::Places back;
  std::string problem;
  ASSERT_TRUE(calsync::ParsePlaces(text, back, problem)) << problem;
  EXPECT_EQ(back, places);
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    // Picks a digit that differs from the byte there, so every round is a real change.
    changed[i] = changed[i] == '1' ? '2' : '1';
    EXPECT_FALSE(calsync::ParsePlaces(changed, back, problem)) << "byte " << i;
    // Cuts run from the empty text to one byte short of the whole, so even a lost last byte is
    // refused.
    EXPECT_FALSE(calsync::ParsePlaces(text.substr(0, i), back, problem)) << "cut at " << i;
  }
}

}  // namespace
}  // namespace calsync_test
