// Reminders of repeating and all-day notes, read from the events file: each
// day of a repeat once, at its time; all-day notes at the time set for them;
// a damaged events file beside working months; and a restart that repeats
// nothing.
#include "reminders/rules/events_scan.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>

#include "notes/events_file.h"
#include "notes/month_notes_file.h"
#include "reminders/rules/delivered_state.h"
#include "reminders/rules/reminder_sources.h"
#include "reminders_test_support.h"

namespace {

using namespace reminders_test;
using reminders::AllDayAt;
using reminders::DeliveredSet;
using reminders::ReminderSources;

// Minutes of the day, as AllDayAt counts them; no value means that all-day notes never remind.
constexpr AllDayAt kNine = 9 * 60;
constexpr AllDayAt kNever = std::nullopt;

// One notification as the agent would send it: when, and what it says.
struct Delivery {
  // Local seconds, in the form that At gives and Evaluate takes.
  int64_t at;
  std::string summary;

  friend bool operator==(const Delivery&, const Delivery&) = default;
  // GoogleTest finds this by its name and argument type and uses it in failure messages, which
  // would otherwise show raw bytes.
  friend void PrintTo(const Delivery& d, std::ostream* out) {
    const Date date = reminders::DateOfLocalSeconds(d.at);
    // What is left after taking off the whole days is the second of the day: 34200 gives hour 9
    // and minute 570 % 60 = 30. Minutes are not padded, so 9:00 prints as 9:0.
    const int64_t ofDay = d.at - calendar::DayNumber(date) * reminders::kSecondsPerDay;
    *out << calendar::IsoText(date) << " " << ofDay / 3600 << ":" << ofDay / 60 % 60 << " \""
         << d.summary << "\"";
  }
};

// The closing line follows the events directly, so the text passed in must end with a line feed or
// be empty.
std::string Calendar(const std::string& events) {
  return "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//EN\n" + events + "END:VCALENDAR\n";
}

// `lines` supplies DTSTART and any rules, each ending in a line feed. Two events may share a uid:
// the second, with a RECURRENCE-ID, then stands for one day of the first.
std::string Event(const std::string& uid, const std::string& summary, const std::string& lines) {
  return "BEGIN:VEVENT\nUID:" + uid + "\nDTSTAMP:20240101T000000Z\nSUMMARY:" + summary + "\n" +
         lines + "END:VEVENT\n";
}

class EventsScanTest : public TempDirectoryTest {
 protected:
  // Local time is UTC here, so that zoned times read plainly; the notes
  // below are floating (local) times anyway.
  void SetUp() override {
    TempDirectoryTest::SetUp();
    const char* tz = getenv("TZ");
    // Keeps "not set" apart from "set to nothing", so that TearDown can put back exactly what was
    // there.
    oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    // Changing the variable alone is not enough, as the C library may go on using the zone it has
    // already read.
    tzset();
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a zone left behind would shift local times
    // in tests that run later.
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1); else unsetenv("TZ");
    tzset();
    TempDirectoryTest::TearDown();
  }

  void WriteEvents(const std::string& events) {
    // Replaces the whole file, so a table row starts without the events of the row before it.
    WriteFile(notes::EventsFileName(DataDirectory()), Calendar(events));
  }
  // A record is a two-digit day followed directly by the note's text: "069:30 AM Dentist" is 9:30
  // AM Dentist on the 6th.
  void WriteMonth(int year, int month, const std::string& records) {
    WriteFile(notes::MonthNotesFileName(DataDirectory(), {year, month}), records);
  }

  // The agent's round, played on a clock of the test's own from the start
  // of `from` to the end of `to`: it reads what changed, evaluates, sends
  // what is due (remembering it), and wakes at the next due time, at
  // midnight, and at least every hour besides.
  std::vector<Delivery> Run(ReminderSources& sources, DeliveredSet& delivered, Date from, Date to,
                            AllDayAt allDayAt, int minutesBefore = 0) {
    std::vector<Delivery> out;
    int64_t now = At(from, 0, 0);
    // Starting with a last look at the first moment makes this an agent that was already running;
    // a test of a fresh start calls Evaluate with no last look instead.
    std::optional<int64_t> lastLook = now;
    // The midnight after `to`, not itself part of the run, so the last day is played in full.
    const int64_t end = At(to, 0, 0) + reminders::kSecondsPerDay;
    // The count ends the loop should a next due time ever fail to move the clock on. The longest
    // table row, from late February to early January, needs about 7,500 hourly wakes, far below
    // the limit.
    for (int wakes = 0; now < end && wakes < 100'000; ++wakes) {
      const Date today = reminders::DateOfLocalSeconds(now);
      // Reading only on a reported change puts Changed to the test too: if it overlooked a new
      // day, later days of a repeat would be absent from the result.
      if (sources.Changed(today, allDayAt)) sources.Read(today, allDayAt);
      const reminders::Evaluation e =
          reminders::Evaluate(sources.reminders(), delivered, now, lastLook, minutesBefore);
      // The tables expect no missed reminders, so one that arrives late fails by its prefix even
      // if its text is right.
      for (const auto& r : e.missed) out.push_back({now, "missed, " + r.text});
      for (const auto& r : e.onTime) out.push_back({now, r.text});
      // Passed-over reminders are remembered as well as the announced ones, so that none of the
      // three kinds comes up again at the next wake.
      for (const auto* list : {&e.missed, &e.onTime, &e.passedOver}) {
        for (const auto& r : *list) delivered.insert(reminders::KeyOf(r));
      }
      lastLook = now;
      // The earlier of next midnight and one hour from now: at 23:30 that is midnight, where the
      // new day has to be read.
      int64_t next = std::min((calendar::DayNumber(today) + 1) * reminders::kSecondsPerDay,
                              now + 3600);
      // A due time cuts the sleep short. From 9:00 with the next due at 9:30 the clock goes to
      // 9:30, then to 10:30.
      if (e.nextDue) next = std::min(next, *e.nextDue);
      now = next;
    }
    return out;
  }
  std::vector<Delivery> Run(Date from, Date to, AllDayAt allDayAt, int minutesBefore = 0) {
    // New sources and an empty delivered set keep runs independent of each other. The overload
    // above takes both from the caller, for tests that carry them over a restart.
    ReminderSources sources(DataDirectory());
    DeliveredSet delivered;
    return Run(sources, delivered, from, to, allDayAt, minutesBefore);
  }

  std::optional<std::string> oldTz_;
};

struct RepeatCase {
  const char* name;
  std::string events;
  Date from, to;
  int minutesBefore;
  std::vector<Delivery> expected;
};

TEST_F(EventsScanTest, EachDayOfARepeatRemindsOnceOnItsDayAtItsTime) {
  // Several rows begin before the first day of the repeat, so a reminder that comes too early
  // shows up as well. In the row with 15 minutes before, the note is at 0:10, so its reminder
  // comes at 23:55 the evening before. The last one, on February 1, therefore belongs to the note
  // of February 2, which must already have been read. The moved day is a second event with the
  // same uid, whose RECURRENCE-ID names the start it replaces; 9:30 must then stay silent on April
  // 30.
  const RepeatCase cases[] = {
      {"every day over a month end",
       Event("d", "Pills", "DTSTART:20240130T090000\nRRULE:FREQ=DAILY\n"),
       {2024, 1, 29}, {2024, 2, 2}, 0,
       {{At({2024, 1, 30}, 9, 0), "9:00 AM Pills"},
        {At({2024, 1, 31}, 9, 0), "9:00 AM Pills"},
        {At({2024, 2, 1}, 9, 0), "9:00 AM Pills"},
        {At({2024, 2, 2}, 9, 0), "9:00 AM Pills"}}},
      {"every day over a leap day and a year end",
       Event("d", "Pills", "DTSTART:20241230T213000\nRRULE:FREQ=DAILY;COUNT=3\n") +
           Event("l", "Leap", "DTSTART:20240228T080000\nRRULE:FREQ=DAILY;UNTIL=20240301T235959\n"),
       {2024, 2, 27}, {2025, 1, 3}, 0,
       {{At({2024, 2, 28}, 8, 0), "8:00 AM Leap"},
        {At({2024, 2, 29}, 8, 0), "8:00 AM Leap"},
        {At({2024, 3, 1}, 8, 0), "8:00 AM Leap"},
        {At({2024, 12, 30}, 21, 30), "9:30 PM Pills"},
        {At({2024, 12, 31}, 21, 30), "9:30 PM Pills"},
        {At({2025, 1, 1}, 21, 30), "9:30 PM Pills"}}},
      {"minutes before reach back over midnight and a month end",
       Event("n", "Night bus", "DTSTART:20240131T001000\nRRULE:FREQ=DAILY\n"),
       {2024, 1, 30}, {2024, 2, 1}, 15,
       {{At({2024, 1, 30}, 23, 55), "0:10 AM Night bus"},
        {At({2024, 1, 31}, 23, 55), "0:10 AM Night bus"},
        {At({2024, 2, 1}, 23, 55), "0:10 AM Night bus"}}},
      {"every Tuesday over a month end",
       Event("w", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=WEEKLY\n"),
       {2024, 4, 22}, {2024, 5, 8}, 0,
       {{At({2024, 4, 23}, 9, 30), "9:30 AM Standup"},
        {At({2024, 4, 30}, 9, 30), "9:30 AM Standup"},
        {At({2024, 5, 7}, 9, 30), "9:30 AM Standup"}}},
      {"a day taken out (EXDATE) does not remind",
       Event("w", "Standup",
             "DTSTART:20240423T093000\nRRULE:FREQ=WEEKLY\nEXDATE:20240430T093000\n"),
       {2024, 4, 22}, {2024, 5, 8}, 0,
       {{At({2024, 4, 23}, 9, 30), "9:30 AM Standup"},
        {At({2024, 5, 7}, 9, 30), "9:30 AM Standup"}}},
      {"a day moved reminds at its new time only",
       Event("w", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=WEEKLY\n") +
           Event("w", "Standup late",
                 "RECURRENCE-ID:20240430T093000\nDTSTART:20240430T110000\n"),
       {2024, 4, 22}, {2024, 5, 8}, 0,
       {{At({2024, 4, 23}, 9, 30), "9:30 AM Standup"},
        {At({2024, 4, 30}, 11, 0), "11:00 AM Standup late"},
        {At({2024, 5, 7}, 9, 30), "9:30 AM Standup"}}},
      {"every weekday, Friday to Tuesday",
       Event("wd", "Mail", "DTSTART:20240101T080000\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\n"),
       {2024, 5, 31}, {2024, 6, 4}, 0,
       {{At({2024, 5, 31}, 8, 0), "8:00 AM Mail"},
        {At({2024, 6, 3}, 8, 0), "8:00 AM Mail"},
        {At({2024, 6, 4}, 8, 0), "8:00 AM Mail"}}},
      {"a note without words reminds of nothing",
       Event("e", "", "DTSTART:20240423T093000\nRRULE:FREQ=DAILY\n"), {2024, 4, 23},
       {2024, 4, 24}, 0, {}},
  };
  for (const RepeatCase& c : cases) {
    WriteEvents(c.events);
    // Compares the whole list, so an extra, doubled or misplaced delivery fails as surely as an
    // absent one.
    EXPECT_EQ(Run(c.from, c.to, kNine, c.minutesBefore), c.expected) << c.name;
  }
}

struct AllDayCase {
  const char* name;
  std::string events;
  AllDayAt allDayAt;
  int minutesBefore;
  std::vector<Delivery> expected;
};

TEST_F(EventsScanTest, AllDayNotesRemindAtTheSetTimeOnTheirFirstDayOrNever) {
  const std::string holiday = Event("h", "Holiday", "DTSTART;VALUE=DATE:20240506\n");
  // DTEND is the first day after the event, so the 6th to the 9th covers three days, as the "1 of
  // 3" below says.
  const std::string trip =
      Event("t", "Trip", "DTSTART;VALUE=DATE:20240506\nDTEND;VALUE=DATE:20240509\n");
  // The first date lies 24 years before the run, so the reminder on May 7, 2024 can only come from
  // the yearly rule.
  const std::string birthday =
      Event("b", "Ann's birthday", "DTSTART;VALUE=DATE:20000507\nRRULE:FREQ=YEARLY\n");
  // With 60 minutes before, the holiday still comes at 9:00 and not at 8:00: the set time is
  // already the time to remind. The `never` row includes the birthday to cover a repeating all-day
  // note along with a single one.
  const AllDayCase cases[] = {
      {"at 9:00 AM by default", holiday, reminders::kAllDayDefaultMinute, 0,
       {{At({2024, 5, 6}, 9, 0), "All day: Holiday"}}},
      {"at another time", holiday, 7 * 60 + 30, 0, {{At({2024, 5, 6}, 7, 30), "All day: Holiday"}}},
      {"at midnight", holiday, 0, 0, {{At({2024, 5, 6}, 0, 0), "All day: Holiday"}}},
      {"minutes before do not move it", holiday, kNine, 60,
       {{At({2024, 5, 6}, 9, 0), "All day: Holiday"}}},
      {"never", holiday + birthday, kNever, 0, {}},
      {"over three days, once as it begins", trip, kNine, 0,
       {{At({2024, 5, 6}, 9, 0), "All day (1 of 3): Trip"}}},
      {"a yearly one on its day", birthday, kNine, 0,
       {{At({2024, 5, 7}, 9, 0), "All day: Ann's birthday"}}},
  };
  for (const AllDayCase& c : cases) {
    WriteEvents(c.events);
    // The run goes on to May 9, so a trip that reminded again on its second or third day would add
    // deliveries to the list.
    EXPECT_EQ(Run({2024, 5, 5}, {2024, 5, 9}, c.allDayAt, c.minutesBefore), c.expected) << c.name;
  }
}

TEST_F(EventsScanTest, ATimeSetAnewReadsTheAllDayNotesAgain) {
  WriteEvents(Event("h", "Holiday", "DTSTART;VALUE=DATE:20240506\n"));
  ReminderSources sources(DataDirectory());
  const Date today{2024, 5, 6};
  sources.Read(today, kNine);
  EXPECT_FALSE(sources.Changed(today, kNine));
  // The file is untouched and only the time asked for differs, so a change of the setting alone
  // has to cause a new read.
  EXPECT_TRUE(sources.Changed(today, 10 * 60));
  EXPECT_TRUE(sources.Changed(today, kNever));
  sources.Read(today, kNever);
  EXPECT_TRUE(sources.reminders().empty());
  sources.Read(today, 10 * 60);
  ASSERT_EQ(sources.reminders().size(), 1u);
  // The 30 minutes before are ignored for an all-day note: due at 10:00, not 9:30.
  EXPECT_EQ(reminders::DueSeconds(sources.reminders()[0], 30), At(today, 10, 0));
}

// A restart reads the state file: what one run announced, the next does
// not, while the same repeat's next day still comes.
TEST_F(EventsScanTest, ARestartAnnouncesNoDayOfARepeatTwiceAndTheNextDayStillComes) {
  WriteEvents(Event("w", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=WEEKLY\n") +
              Event("h", "Holiday", "DTSTART;VALUE=DATE:20240430\n"));
  const std::string state = Path("state");
  {
    // The block ends the first run and its objects, so only the state file carries anything over
    // to the second.
    ReminderSources sources(DataDirectory());
    DeliveredSet delivered;
    EXPECT_EQ(Run(sources, delivered, {2024, 4, 30}, {2024, 4, 30}, kNine),
              (std::vector<Delivery>{{At({2024, 4, 30}, 9, 0), "All day: Holiday"},
                                     {At({2024, 4, 30}, 9, 30), "9:30 AM Standup"}}));
    ASSERT_TRUE(reminders::SaveDeliveredState(state, delivered).ok());
  }
  // The agent starts again the same day, after both fell due.
  ReminderSources sources(DataDirectory());
  DeliveredSet kept = reminders::LoadDeliveredState(state);
  const Date tuesday{2024, 4, 30};
  sources.Read(tuesday, kNine);
  // At noon without a last look, both the 9:00 and the 9:30 reminder would count as missed; the
  // keys loaded from the file are what keeps them quiet.
  const auto again = reminders::Evaluate(sources.reminders(), kept, At(tuesday, 12, 0),
                                         std::nullopt, 0);
  EXPECT_TRUE(again.missed.empty());
  EXPECT_TRUE(again.onTime.empty());
  // Next Tuesday's is a reminder of its own.
  EXPECT_EQ(Run(sources, kept, {2024, 5, 1}, {2024, 5, 7}, kNine),
            (std::vector<Delivery>{{At({2024, 5, 7}, 9, 30), "9:30 AM Standup"}}));
}

TEST_F(EventsScanTest, AFirstLookAfterItsTimeAnnouncesTodaysRepeatAsMissed) {
  WriteEvents(Event("w", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=WEEKLY\n"));
  ReminderSources sources(DataDirectory());
  const Date tuesday{2024, 4, 30};
  sources.Read(tuesday, kNine);
  // The counterpart to the restart above: the delivered set is empty, so a reminder half an hour
  // late is announced as missed.
  const auto first = reminders::Evaluate(sources.reminders(), {}, At(tuesday, 10, 0),
                                         std::nullopt, 0);
  EXPECT_EQ(Texts(first.missed), std::vector<std::string>{"9:30 AM Standup"});
}

struct DamagedCase {
  const char* name;
  std::string bytes;  // empty: a directory in its place
};

TEST_F(EventsScanTest, ADamagedEventsFileLeavesTheMonthsRemindersAndIsNamedOnce) {
  // The binary literal is split because B and E are hex digits and would join the escape before
  // them. Its length, 9, is given since the text starts with a zero byte.
  const DamagedCase cases[] = {
      {"no iCalendar text", "this is not a calendar\n"},
      {"binary bytes", std::string("\0\xFF\xFE\x01" "BEGIN", 9)},
      {"a calendar that never ends", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:x\n"},
      {"a directory", ""},
  };
  const Date today{2024, 5, 6};
  const std::string events = notes::EventsFileName(DataDirectory());
  for (const DamagedCase& c : cases) {
    // Clears what the row before left behind, including its mended events file.
    std::filesystem::remove_all(DataDirectory());
    WriteMonth(2024, 5, "069:30 AM Dentist\n");
    if (c.bytes.empty()) {
      std::filesystem::create_directories(events);
    } else {
      WriteFile(events, c.bytes);
    }
    ReminderSources sources(DataDirectory());
    sources.Read(today, kNine);
    // One bad source does not take the others down: the month's note still reminds, and the events
    // file is reported by its path.
    EXPECT_EQ(Texts(sources.reminders()), std::vector<std::string>{"9:30 AM Dentist"}) << c.name;
    EXPECT_EQ(sources.unreadable(), std::vector<std::string>{events}) << c.name;
    // A damaged file counts as read, so an agent asking at each wake does not go through it again
    // while it stays the same.
    EXPECT_FALSE(sources.Changed(today, kNine)) << c.name << ": read again only when it changes";
    // A note typed into the month reads the month again, not the damaged file.
    WriteMonth(2024, 5, "069:30 AM Dentist\n0611:00 AM Bank\n");
    ASSERT_TRUE(sources.Changed(today, kNine));
    sources.Read(today, kNine);
    EXPECT_EQ(Texts(sources.reminders()),
              (std::vector<std::string>{"9:30 AM Dentist", "11:00 AM Bank"}))
        << c.name;
    // The list tells what the latest read failed on. That read took only the month, so the damaged
    // file is not named a second time.
    EXPECT_TRUE(sources.unreadable().empty()) << c.name;
    // The directory occupies the file's path and has to go before WriteEvents can create a file
    // there.
    if (c.bytes.empty()) std::filesystem::remove(events);
    // Mended, it is read again and reminds.
    WriteEvents(Event("w", "Standup", "DTSTART:20240506T100000\nRRULE:FREQ=DAILY\n"));
    ASSERT_TRUE(sources.Changed(today, kNine)) << c.name;
    sources.Read(today, kNine);
    // In order of day and then time, both sources mixed. The second Standup is tomorrow's, read
    // today because minutes before can make it due before midnight.
    EXPECT_EQ(Texts(sources.reminders()),
              (std::vector<std::string>{"9:30 AM Dentist", "10:00 AM Standup", "11:00 AM Bank",
                                        "10:00 AM Standup"}))
        << c.name;
  }
}

TEST_F(EventsScanTest, AMissingEventsFileIsNoFaultAndItsCreationIsSeen) {
  WriteMonth(2024, 5, "069:30 AM Dentist\n");
  ReminderSources sources(DataDirectory());
  const Date today{2024, 5, 6};
  sources.Read(today, kNine);
  // Having no events file is a normal state, unlike one that exists and cannot be read.
  EXPECT_TRUE(sources.unreadable().empty());
  EXPECT_FALSE(sources.Changed(today, kNine));
  WriteEvents(Event("h", "Holiday", "DTSTART;VALUE=DATE:20240506\n"));
  EXPECT_TRUE(sources.Changed(today, kNine));
  sources.Read(today, kNine);
  // The all-day note stands first because it reminds at 9:00, ahead of the 9:30 note, not because
  // it is all day.
  EXPECT_EQ(Texts(sources.reminders()),
            (std::vector<std::string>{"All day: Holiday", "9:30 AM Dentist"}));
  std::filesystem::remove(notes::EventsFileName(DataDirectory()));
  // A file that goes away is a change too; otherwise its reminders would live on in memory.
  EXPECT_TRUE(sources.Changed(today, kNine));
  sources.Read(today, kNine);
  EXPECT_EQ(Texts(sources.reminders()), std::vector<std::string>{"9:30 AM Dentist"});
}

TEST_F(EventsScanTest, ReadsTheEventsFileWithoutWritingAnything) {
  WriteEvents(Event("w", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=WEEKLY\n"));
  // Damaged ones too: never saved over, never "mended".
  for (const std::string& bytes : {ReadFile(notes::EventsFileName(DataDirectory())),
                                   std::string("BEGIN:VCALENDAR\nrubbish\n")}) {
    WriteFile(notes::EventsFileName(DataDirectory()), bytes);
    // Taken over the whole test directory, so a copy or a temporary file left beside the events
    // file would be noticed as well.
    const auto before = FilesUnder(directory_);
    reminders::EventsScan scan(DataDirectory());
    (void)scan.Read({2024, 4, 30}, kNine);
    EXPECT_EQ(FilesUnder(directory_), before);
  }
  std::filesystem::remove_all(DataDirectory());
  reminders::EventsScan scan(DataDirectory());
  // With the whole data directory gone, a read gives no reminders and must not create the
  // directory on the way.
  EXPECT_TRUE(scan.Read({2024, 4, 30}, kNine).empty());
  EXPECT_FALSE(std::filesystem::exists(DataDirectory())) << "nothing is made";
}

TEST_F(EventsScanTest, ANewDayReadsTheRepeatsAgain) {
  WriteEvents(Event("d", "Pills", "DTSTART:20240130T090000\nRRULE:FREQ=DAILY\n"));
  reminders::EventsScan scan(DataDirectory());
  const auto first = scan.Read({2024, 1, 31}, kNine);
  // Today's and tomorrow's, over the month end.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].date, (Date{2024, 1, 31}));
  EXPECT_EQ(first[1].date, (Date{2024, 2, 1}));
  EXPECT_FALSE(scan.Changed({2024, 1, 31}, kNine));
  // The file is the same, but the reminders read on January 31 end with February 1. A new day
  // needs its own tomorrow, so the date alone counts as a change.
  EXPECT_TRUE(scan.Changed({2024, 2, 1}, kNine));
}

// Two days of one repeat are two reminders; the key of one never silences
// another, nor a month note's.
TEST_F(EventsScanTest, EachDayOfARepeatHasAKeyOfItsOwn) {
  // Two repeats with the same text and times but different uids, plus a month note that reads the
  // same: only the uid, the date and the form of the key can tell them apart.
  WriteEvents(Event("w", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=DAILY\n") +
              Event("v", "Standup", "DTSTART:20240423T093000\nRRULE:FREQ=DAILY\n"));
  WriteMonth(2024, 4, "239:30 AM Standup\n");
  ReminderSources sources(DataDirectory());
  sources.Read({2024, 4, 23}, kNine);
  std::set<std::string> keys;
  // A set drops duplicates, so two reminders sharing a key would leave fewer keys than reminders.
  for (const auto& r : sources.reminders()) keys.insert(reminders::KeyOf(r));
  EXPECT_EQ(sources.reminders().size(), 5u);  // the month's, and two days of each repeat
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_TRUE(keys.contains("2024-04-23 09:30|w|9:30 AM Standup"));
  EXPECT_TRUE(keys.contains("2024-04-24 09:30|w|9:30 AM Standup"));
}

}  // namespace
