// Adding repeating and all-day notes, and editing or deleting one day, this
// and all later days, or every day of a repeat.
#include <set>
#include <tuple>

#include "notes/events_edit.h"
#include "notes/occurrences.h"
#include "tests/notes/events_test_support.h"
#include "tests/support/date_printing.h"

using namespace notes;
using calendar::Date;

namespace {

using Shown = std::tuple<Date, int, std::string>;  // day, hour (-1 all day), text

// Flattens occurrences into tuples so one comparison checks days, hours, texts and their order at
// once. An all-day entry gets hour -1 whatever its own hour says, so it can't pass for a timed
// note at midnight. Both ends of the range count: asked for 1 to 17 March, the weekly note still
// shows on the 17th.
std::vector<Shown> ShownIn(const EventsStore& store, Date from, Date to) {
  std::vector<Shown> shown;
  for (const Occurrence& o : OccurrencesIn(store, from, to)) {
    shown.emplace_back(o.date, o.allDay ? -1 : o.hour, o.text);
  }
  return shown;
}

// The series most tests start from: begun on 3 March 2026, it falls on the 3rd, 10th, 17th, 24th
// and 31st of that month, which is where the expected lists come from.
EventNote Weekly(const char* text = "Choir") {
  EventNote note;
  note.date = {2026, 3, 3};  // a Tuesday
  note.hour = 19;
  note.minute = 30;
  note.text = text;
  note.repeat = RepeatChoice::EveryWeek;
  return note;
}

class EventsEditTest : public EventsTest {
 protected:
  // Saves and loads again: what the file holds must show the same.
  void ExpectSameAfterSave(Date from, Date to) {
    // Taken before the save, so the comparison is with what the store showed until then. The file
    // is read into a fresh store, so nothing held only in memory can hide a loss. A failed ASSERT
    // here leaves this helper, not the calling test.
    const std::vector<Shown> before = ShownIn(store_, from, to);
    ASSERT_TRUE(SaveEvents(store_, data_).ok);
    EventsStore again;
    ASSERT_TRUE(LoadEvents(again, data_).ok);
    EXPECT_EQ(ShownIn(again, from, to), before);
  }
  EventsStore store_;
};

// The set drops duplicates, so a size of 1000 means that no two of the 1000 calls gave the same
// UID.
TEST_F(EventsEditTest, NewUidsAreUniqueAndOurs) {
  std::set<std::string> uids;
  for (int i = 0; i < 1000; ++i) uids.insert(NewEventUid());
  EXPECT_EQ(uids.size(), 1000u);
  for (const std::string& uid : uids) EXPECT_TRUE(uid.ends_with("@vespria")) << uid;
}

// The error is a piece of the message to look for, not the whole of it. A case with an error
// leaves its range and list empty, because the loop moves on before reading them.
struct AddCase {
  const char* name;
  EventNote note;
  std::string error;  // empty: added
  Date from, to;
  std::vector<Shown> expected;
};

// Sets no minute, which stays as EventNote has it; without an until the repeat has no end.
EventNote Note(Date date, bool allDay, int hour, const char* text, RepeatChoice repeat,
               std::optional<Date> until = {}) {
  EventNote note;
  note.date = date;
  note.allDay = allDay;
  note.hour = hour;
  note.text = text;
  note.repeat = repeat;
  note.until = until;
  return note;
}

TEST_F(EventsEditTest, AddedNotesShowAndReadBack) {
  // The rows hold the limits of a repeat. Leap day from 2024 shows nothing in 2027 and once in
  // 2028; the daily note until 1 February still shows on that day, giving three days from 30
  // January. 2100 is divisible by 100 but not by 400, so the Gregorian calendar has no 29 February
  // then and the note is refused.
  const AddCase cases[] = {
      {"weekly", Weekly(), "", {2026, 3, 1}, {2026, 3, 17},
       {{{2026, 3, 3}, 19, "Choir"}, {{2026, 3, 10}, 19, "Choir"}, {{2026, 3, 17}, 19, "Choir"}}},
      {"yearly birthday, all day", Note({2024, 2, 29}, true, 0, "Leap", RepeatChoice::EveryYear), "",
       {2027, 1, 1}, {2028, 12, 31}, {{{2028, 2, 29}, -1, "Leap"}}},
      {"a single all-day note", Note({2026, 12, 24}, true, 0, "Eve", RepeatChoice::Never), "",
       {2026, 12, 23}, {2027, 12, 25}, {{{2026, 12, 24}, -1, "Eve"}}},
      {"daily until", Note({2026, 1, 30}, false, 8, "Pill", RepeatChoice::EveryDay, Date{2026, 2, 1}), "",
       {2026, 1, 1}, {2026, 12, 31},
       {{{2026, 1, 30}, 8, "Pill"}, {{2026, 1, 31}, 8, "Pill"}, {{2026, 2, 1}, 8, "Pill"}}},
      {"timed without a repeat", Note({2026, 1, 30}, false, 8, "Once", RepeatChoice::Never),
       "belongs to its month", {}, {}, {}},
      {"no text", Note({2026, 1, 30}, false, 8, "", RepeatChoice::EveryDay), "needs a text", {}, {}, {}},
      {"this calendar's own 29 February",
       Note({2100, 2, 29}, true, 0, "Leap", RepeatChoice::EveryYear), "other calendars do not have that day",
       {}, {}, {}},
      {"ending before it begins",
       Note({2026, 1, 30}, false, 8, "Pill", RepeatChoice::EveryDay, Date{2026, 1, 29}), "cannot end before",
       {}, {}, {}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    store_ = EventsStore{};
    std::filesystem::remove(EventsPath());  // each case saves a file of its own
    const EventEdit edit = AddEventNote(store_, c.note);
    // A refused note must also leave the store unmarked, which the fresh store of each round makes
    // possible to check.
    if (!c.error.empty()) {
      EXPECT_FALSE(edit.ok);
      EXPECT_NE(edit.error.find(c.error), std::string::npos) << edit.error;
      EXPECT_FALSE(store_.changed);
      continue;
    }
    ASSERT_TRUE(edit.ok) << edit.error;
    EXPECT_TRUE(store_.changed);
    EXPECT_EQ(ShownIn(store_, c.from, c.to), c.expected);
    ExpectSameAfterSave(c.from, c.to);
  }
}

struct DeleteCase {
  EditScope scope;
  Date day;
  std::vector<Date> left;  // of the Tuesdays of March
};

TEST_F(EventsEditTest, DeletingOneDayLaterDaysOrEveryDay) {
  // The chosen day itself always goes: from the 17th on, only the 3rd and 10th are left. Taking
  // out the first day alone must not end the series, while this and later from the first day
  // leaves as little as deleting every day.
  const DeleteCase cases[] = {
      {EditScope::OnlyThisDay, {2026, 3, 10}, {{2026, 3, 3}, {2026, 3, 17}, {2026, 3, 24}, {2026, 3, 31}}},
      {EditScope::OnlyThisDay, {2026, 3, 3}, {{2026, 3, 10}, {2026, 3, 17}, {2026, 3, 24}, {2026, 3, 31}}},
      {EditScope::ThisAndLater, {2026, 3, 17}, {{2026, 3, 3}, {2026, 3, 10}}},
      {EditScope::ThisAndLater, {2026, 3, 3}, {}},
      {EditScope::EveryDay, {2026, 3, 17}, {}},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(calendar::IsoText(c.day) + " scope " + std::to_string(static_cast<int>(c.scope)));
    store_ = EventsStore{};
    std::filesystem::remove(EventsPath());  // each case saves a file of its own
    const EventEdit added = AddEventNote(store_, Weekly());
    ASSERT_TRUE(added.ok);
    ASSERT_TRUE(DeleteOccurrence(store_, added.uid, c.day, c.scope).ok);
    std::vector<Date> left;
    for (const Shown& s : ShownIn(store_, {2026, 3, 1}, {2026, 3, 31})) left.push_back(std::get<0>(s));
    EXPECT_EQ(left, c.left);
    // Looks far past March on purpose: a rule that lost its end in the file would show again in
    // the months after.
    ExpectSameAfterSave({2026, 1, 1}, {2027, 12, 31});
  }
}

// Ten days from 2 March would run to the 11th; cut at the 5th, the 2nd, 3rd and 4th stay.
// iCalendar allows COUNT or UNTIL in one rule but not both, so an end date can't simply be added
// beside the count.
TEST_F(EventsEditTest, DeletingLaterDaysEndsACountedRule) {
  WriteAsOtherProgram(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:c\r\nSUMMARY:Course\r\n"
      "DTSTART:20260302T180000\r\nRRULE:FREQ=DAILY;COUNT=10\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(LoadEvents(store_, data_).ok);
  ASSERT_TRUE(DeleteOccurrence(store_, "c", {2026, 3, 5}, EditScope::ThisAndLater).ok);
  EXPECT_EQ(ShownIn(store_, {2026, 3, 1}, {2026, 3, 31}),
            (std::vector<Shown>{{{2026, 3, 2}, 18, "Course"}, {{2026, 3, 3}, 18, "Course"},
                                {{2026, 3, 4}, 18, "Course"}}));
}

// The day's changed version goes with the day, whether the day alone goes
// or the day and all later ones.
TEST_F(EventsEditTest, DeletingADayTakesItsChangedVersionToo) {
  for (const EditScope scope : {EditScope::OnlyThisDay, EditScope::ThisAndLater}) {
    SCOPED_TRACE("scope " + std::to_string(static_cast<int>(scope)));
    WriteAsOtherProgram(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:m\r\nSUMMARY:Meet\r\n"
        "DTSTART:20260302T090000\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:m\r\nSUMMARY:Meet late\r\nRECURRENCE-ID:20260303T090000\r\n"
        "DTSTART:20260303T170000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The second scope needs the whole series back, so both the file and the store start over.
    store_ = EventsStore{};
    ASSERT_TRUE(LoadEvents(store_, data_).ok);
    ASSERT_TRUE(DeleteOccurrence(store_, "m", {2026, 3, 3}, scope).ok);
    // RECURRENCE-ID ties the 17:00 version to the 9:00 occurrence of 3 March. Were it left behind,
    // this one-day range would show it as hour 17, "Meet late".
    EXPECT_EQ(ShownIn(store_, {2026, 3, 3}, {2026, 3, 3}), std::vector<Shown>{});
  }
}

// A timed note without a repeat is refused by AddEventNote, so the changed day can't stay among
// the events. It comes back in plainNote for the caller to store, and the series loses the 10th.
// The weekly repeat still set in the changed note doesn't matter for this scope.
TEST_F(EventsEditTest, ChangingOnlyThisDayLeavesAPlainNoteToFile) {
  const EventEdit added = AddEventNote(store_, Weekly());
  EventNote changed = Weekly("Choir, in the hall");
  changed.date = {2026, 3, 10};
  changed.hour = 20;
  const EventEdit edit = ChangeOccurrence(store_, added.uid, {2026, 3, 10}, EditScope::OnlyThisDay, changed);
  ASSERT_TRUE(edit.ok) << edit.error;
  ASSERT_TRUE(edit.plainNote.has_value());
  EXPECT_EQ(edit.plainNote->date, (Date{2026, 3, 10}));
  EXPECT_EQ(edit.plainNote->hour, 20);
  EXPECT_EQ(edit.plainNote->text, "Choir, in the hall");
  EXPECT_EQ(ShownIn(store_, {2026, 3, 3}, {2026, 3, 17}),
            (std::vector<Shown>{{{2026, 3, 3}, 19, "Choir"}, {{2026, 3, 17}, 19, "Choir"}}));
}

// An all-day note may stand alone among the events, so here nothing is handed back: the changed
// day becomes an entry with its own UID. The series runs on Mondays, and moving the 9th to the
// 10th must leave neither a copy on the 9th nor a gap on the 16th.
TEST_F(EventsEditTest, ChangingOnlyThisDayOfAnAllDayNoteMakesASingleOne) {
  const EventEdit added = AddEventNote(store_, Note({2026, 3, 2}, true, 0, "Bins", RepeatChoice::EveryWeek));
  EventNote changed = Note({2026, 3, 10}, true, 0, "Bins, a day late", RepeatChoice::EveryWeek);
  const EventEdit edit = ChangeOccurrence(store_, added.uid, {2026, 3, 9}, EditScope::OnlyThisDay, changed);
  ASSERT_TRUE(edit.ok) << edit.error;
  EXPECT_FALSE(edit.plainNote.has_value());
  EXPECT_NE(edit.uid, added.uid);
  EXPECT_EQ(ShownIn(store_, {2026, 3, 8}, {2026, 3, 16}),
            (std::vector<Shown>{{{2026, 3, 10}, -1, "Bins, a day late"}, {{2026, 3, 16}, -1, "Bins"}}));
}

struct LaterCase {
  const char* name;
  RepeatChoice repeat;
  std::vector<Shown> expected;  // 1 to 31 March
};

TEST_F(EventsEditTest, ChangingThisAndLaterEndsTheRuleAndStartsANewOne) {
  // The new series counts from the 17th, so every two weeks gives the 17th and 31st and skips the
  // 24th. Custom stands for the rule the series already has, so its days match those of the first
  // row.
  const LaterCase cases[] = {
      {"same repeat, new time and text", RepeatChoice::EveryWeek,
       {{{2026, 3, 3}, 19, "Choir"}, {{2026, 3, 10}, 19, "Choir"}, {{2026, 3, 17}, 18, "Choir II"},
        {{2026, 3, 24}, 18, "Choir II"}, {{2026, 3, 31}, 18, "Choir II"}}},
      {"every two weeks from then", RepeatChoice::EveryTwoWeeks,
       {{{2026, 3, 3}, 19, "Choir"}, {{2026, 3, 10}, 19, "Choir"}, {{2026, 3, 17}, 18, "Choir II"},
        {{2026, 3, 31}, 18, "Choir II"}}},
      {"the rule as it came", RepeatChoice::Custom,
       {{{2026, 3, 3}, 19, "Choir"}, {{2026, 3, 10}, 19, "Choir"}, {{2026, 3, 17}, 18, "Choir II"},
        {{2026, 3, 24}, 18, "Choir II"}, {{2026, 3, 31}, 18, "Choir II"}}},
  };
  for (const LaterCase& c : cases) {
    SCOPED_TRACE(c.name);
    store_ = EventsStore{};
    std::filesystem::remove(EventsPath());  // each case saves a file of its own
    const EventEdit added = AddEventNote(store_, Weekly());
    EventNote changed = Weekly("Choir II");
    changed.date = {2026, 3, 17};
    changed.hour = 18;
    changed.repeat = c.repeat;
    const EventEdit edit =
        ChangeOccurrence(store_, added.uid, {2026, 3, 17}, EditScope::ThisAndLater, changed);
    ASSERT_TRUE(edit.ok) << edit.error;
    // Two series exist from here on: the old UID keeps the 3rd and 10th, the new one holds the
    // 17th and later, so a further edit of the later days needs edit.uid.
    EXPECT_NE(edit.uid, added.uid);
    EXPECT_EQ(ShownIn(store_, {2026, 3, 1}, {2026, 3, 31}), c.expected);
    ExpectSameAfterSave({2026, 1, 1}, {2026, 12, 31});
  }
}

// An iCalendar exception names the occurrence by its start, so one still at 19:30 would no longer
// match a series moved to 20:30, and the 10th would come back.
TEST_F(EventsEditTest, ChangingEveryDayKeepsTakenOutDaysOut) {
  const EventEdit added = AddEventNote(store_, Weekly());
  ASSERT_TRUE(DeleteOccurrence(store_, added.uid, {2026, 3, 10}, EditScope::OnlyThisDay).ok);
  EventNote changed = Weekly("Choir at eight");
  changed.date = {2026, 3, 17};  // the day it was opened on; the series keeps its first day
  changed.hour = 20;
  ASSERT_TRUE(ChangeOccurrence(store_, added.uid, {2026, 3, 17}, EditScope::EveryDay, changed).ok);
  // Starts before the 17th to show that the date in the changed note did not become the start of
  // the series: the 3rd is still there, at the new hour.
  EXPECT_EQ(ShownIn(store_, {2026, 3, 1}, {2026, 3, 17}),
            (std::vector<Shown>{{{2026, 3, 3}, 20, "Choir at eight"}, {{2026, 3, 17}, 20, "Choir at eight"}}));
  ExpectSameAfterSave({2026, 1, 1}, {2026, 12, 31});
}

// ChangeSeries takes no day or scope, as it acts on the whole series. Daily from the 3rd until the
// 5th, last day included, gives three occurrences in place of the weekly ones.
TEST_F(EventsEditTest, ChangingEveryDaysRepeat) {
  const EventEdit added = AddEventNote(store_, Weekly());
  EventNote changed = Weekly();
  changed.repeat = RepeatChoice::EveryDay;
  changed.until = Date{2026, 3, 5};
  ASSERT_TRUE(ChangeSeries(store_, added.uid, changed).ok);
  const std::vector<Occurrence> list = OccurrencesIn(store_, {2026, 3, 1}, {2026, 3, 31});
  // Has to be an ASSERT, since the lines below index the list up to its third entry.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].repeat, RepeatChoice::EveryDay);
  EXPECT_EQ(list[2].date, (Date{2026, 3, 5}));
}

}  // namespace
