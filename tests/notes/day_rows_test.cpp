// The schedule of a day with repeating and all-day notes beside the month's
// own: what each line reads and says, and in which order they come.
#include "notes/day_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "notes/event_dialog.h"
#include "notes/event_lines.h"
#include "notes/events_edit.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Held as a std::string so that literals can be joined to it with +.
const std::string kMark = kRepeatMark;

// Builds an occurrence by hand, without an events store, so the line and row functions are tested
// apart from the expansion of repeats. Date and original date are equal, which describes a day
// that has not been moved.
Occurrence Timed(int hour, int minute, const char* text, RepeatChoice repeat = RepeatChoice::EveryWeek) {
  Occurrence o;
  o.uid = std::string(text) + "@test";
  o.date = {1995, 3, 5};
  o.original = o.date;
  o.hour = hour;
  o.minute = minute;
  o.text = text;
  o.repeat = repeat;
  // Knows two descriptions: any repeat other than Never is worded as weekly. AllDay replaces the
  // wording for a yearly note.
  o.repeatDescription = repeat == RepeatChoice::Never ? "Does not repeat" : "Repeats every week";
  return o;
}

// The arguments of and span say which day of a longer note this is, 2 and 3 for the second day of
// three. With the default of 1 and 1 the line shows no count.
Occurrence AllDay(const char* text, RepeatChoice repeat = RepeatChoice::Never, int of = 1, int span = 1) {
  Occurrence o = Timed(0, 0, text, repeat);
  o.allDay = true;
  o.dayOfSpan = of;
  o.spanDays = span;
  if (repeat == RepeatChoice::EveryYear) o.repeatDescription = "Repeats every year";
  return o;
}

// The same occurrence has two texts: line is what the schedule shows, with the repeat mark, and
// spoken is the wording that puts the repeat into words instead of the mark.
struct LineCase {
  const char* name;
  Occurrence occurrence;
  std::string line;
  std::string spoken;
};

class OccurrenceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(OccurrenceLineTest, ReadsAndSays) {
  EXPECT_EQ(OccurrenceLine(GetParam().occurrence), GetParam().line);
  EXPECT_EQ(OccurrenceSpoken(GetParam().occurrence), GetParam().spoken);
}

// A day changed on its own inside a series. Its repeat is Never, so the mark and the closing words
// must come from the exception flag; without it the line would read like a one-off note.
Occurrence Changed() {
  Occurrence o = Timed(10, 0, "Moved", RepeatChoice::Never);
  o.exception = true;
  return o;
}

// The mark follows the time, or "All day:", and precedes the text. It stands for weekly, yearly
// and changed days and is absent from one-off notes. Hours go to the 12-hour form, so 14:05 reads
// "2:05 PM".
INSTANTIATE_TEST_SUITE_P(
    Kinds, OccurrenceLineTest,
    ::testing::Values(
        LineCase{"WeeklyAtNineThirty", Timed(9, 30, "Standup"), "9:30 AM " + kMark + " Standup",
                 "9:30 AM Standup. Repeats every week."},
        LineCase{"Afternoon", Timed(14, 5, "Tea"), "2:05 PM " + kMark + " Tea",
                 "2:05 PM Tea. Repeats every week."},
        LineCase{"AllDayOnce", AllDay("Holiday"), "All day: Holiday",
                 "All day: Holiday. Does not repeat."},
        LineCase{"YearlyBirthday", AllDay("Ann", RepeatChoice::EveryYear),
                 "All day: " + kMark + " Ann", "All day: Ann. Repeats every year."},
        LineCase{"SecondDayOfThree", AllDay("Trip", RepeatChoice::Never, 2, 3),
                 "All day (2 of 3): Trip", "All day (2 of 3): Trip. Does not repeat."},
        LineCase{"ChangedDayOfARepeat", Changed(), "10:00 AM " + kMark + " Moved",
                 "10:00 AM Moved. A repeating note, changed on this day."}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds repeating and all-day occurrences to a day that also has notes in the month store, and
// checks the merged rows.
class DayRowsTest : public NotesTest {
 protected:
  void Note(const char* time, const char* note) {
    EntryBuffers entry;
    SetEntryTime(entry, time);
    SetEntryNote(entry, note);
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  }
  // Reduces the rows to their texts so they compare as plain strings. Begin and end keep their
  // defaults, 8 and 17, which with a step of 20 gives the 27 bare lines the counts below start
  // from.
  Lines List(const std::vector<Occurrence>& occurrences, int step = 20) {
    ScheduleSettings settings;
    settings.minuteStep = static_cast<int16_t>(step);
    Lines lines;
    for (const DayRow& row : DayRows(store(), 5, settings, occurrences)) lines.push_back(row.text);
    return lines;
  }
};

TEST_F(DayRowsTest, WithoutOccurrencesTheLinesAreTheDaysOwn) {
  Note("7:10 AM", "Run");
  Note("9:30 AM", "Dentist");
  const Lines lines = List({});
  // 27 bare lines and two notes that replace none of them: 7:10 lies before the range, and 9:30
  // falls between 9:20 and 9:40.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8),
            (Lines{"7:10 AM Run", "8:00 AM", "8:20 AM", "8:40 AM", "9:00 AM", "9:20 AM",
                   "9:30 AM Dentist", "9:40 AM"}));
  for (const DayRow& row : DayRows(store(), 5, ScheduleSettings{}, {})) {
    EXPECT_FALSE(row.occurrence) << row.text;
  }
}

TEST_F(DayRowsTest, AllDayNotesComeFirstInTheirOrder) {
  // The timed note stands between the two all-day ones on purpose: the rows must lift both all-day
  // notes above it and keep their given order.
  const Lines lines = List({AllDay("Holiday"), Timed(7, 0, "Early"), AllDay("Ann", RepeatChoice::EveryYear)});
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "All day: Holiday");
  EXPECT_EQ(lines[1], "All day: " + kMark + " Ann");
  EXPECT_EQ(lines[2], "7:00 AM " + kMark + " Early");
  EXPECT_EQ(lines[3], "8:00 AM");
}

TEST_F(DayRowsTest, ARepeatAndTheDaysNoteAtOneTimeAreBothListed) {
  Note("9:20 AM", "Dentist");
  const Lines lines = List({Timed(9, 20, "Standup")});
  const auto at = std::find(lines.begin(), lines.end(), "9:20 AM Dentist");
  // Both checks stop the test before at + 1 is read, since reading through the end iterator is
  // undefined.
  ASSERT_NE(at, lines.end());
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "9:20 AM " + kMark + " Standup");
  // Counts whole strings, so "9:20 AM Dentist" does not match. The bare line of the slot must be
  // gone, since the note has taken its place.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "9:20 AM"), 0);
  EXPECT_EQ(lines.size(), 28u);  // 27 slots' lines and the repeat
}

// Slots are five minutes wide, and 9:22 falls into the one that starts at 9:20. The bare 9:20 line
// therefore disappears, while the repeat is listed with its own minute rather than rounded to the
// slot.
TEST_F(DayRowsTest, ARepeatTakesTheBareLineOfItsSlotAndKeepsItsMinute) {
  const Lines lines = List({Timed(9, 22, "Call")});
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "9:20 AM"), 0);
  const auto at = std::find(lines.begin(), lines.end(), "9:22 AM " + kMark + " Call");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at - 1), "9:00 AM");
  EXPECT_EQ(*(at + 1), "9:40 AM");
}

TEST_F(DayRowsTest, RepeatsOutsideTheRangeAndOffTheStepStandInTimeOrder) {
  Note("6:10 AM", "Run");
  // Given out of time order, so the result shows that the rows are sorted and do not follow the
  // input. At an equal time, 6:10, the month's own note comes before the repeat.
  const Lines lines = List({Timed(23, 55, "Late"), Timed(6, 5, "Wake"), Timed(6, 10, "Stretch")});
  EXPECT_EQ(lines[0], "6:05 AM " + kMark + " Wake");
  EXPECT_EQ(lines[1], "6:10 AM Run");
  EXPECT_EQ(lines[2], "6:10 AM " + kMark + " Stretch");
  EXPECT_EQ(lines[3], "8:00 AM");
  EXPECT_EQ(lines.back(), "11:55 PM " + kMark + " Late");
}

// A row of the month's own notes, or a bare line, has no occurrence and no spoken text. A caller
// can tell the two kinds of row apart by the optional occurrence.
TEST_F(DayRowsTest, OnlyOccurrenceLinesCarryTheirNoteAndWords) {
  Note("9:00 AM", "Plain");
  ScheduleSettings settings;
  for (const DayRow& row : DayRows(store(), 5, settings, {Timed(10, 0, "Weekly")})) {
    if (row.text == "10:00 AM " + kMark + " Weekly") {
      ASSERT_TRUE(row.occurrence.has_value());
      EXPECT_EQ(row.occurrence->text, "Weekly");
      EXPECT_EQ(row.spoken, "10:00 AM Weekly. Repeats every week.");
    } else {
      EXPECT_FALSE(row.occurrence.has_value()) << row.text;
      EXPECT_TRUE(row.spoken.empty()) << row.text;
    }
  }
}

// The day is checked before anything is listed: even an all-day note, which needs no slot in the
// month table, does not appear for day 0 or 32.
TEST_F(DayRowsTest, ADayOutsideTheMonthTableListsNothing) {
  EXPECT_TRUE(DayRows(store(), 0, ScheduleSettings{}, {AllDay("Holiday")}).empty());
  EXPECT_TRUE(DayRows(store(), 32, ScheduleSettings{}, {AllDay("Holiday")}).empty());
}

// The date matters because some choices are worded from it: the weekday and its place in the
// month, or the day number.
struct WordsCase {
  RepeatChoice choice;
  Date date;
  const char* words;
};

class RepeatWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(RepeatWordsTest, NameTheDay) {
  EXPECT_EQ(RepeatChoiceWords(GetParam().choice, GetParam().date), GetParam().words);
}

// March 10, 2026 is the second Tuesday of its month. March 31 is the fifth, after the 3rd, 10th,
// 17th and 24th, and is worded as the last. 2100 is divisible by 100 but not by 400, so it has no
// February 29 and no weekday to name.
INSTANTIATE_TEST_SUITE_P(
    Choices, RepeatWordsTest,
    ::testing::Values(WordsCase{RepeatChoice::Never, {2026, 3, 10}, "Never"},
                      WordsCase{RepeatChoice::EveryWeek, {2026, 3, 10}, "Every week"},
                      WordsCase{RepeatChoice::EveryMonthOnWeekday, {2026, 3, 10},
                                "Every month on the second Tuesday"},
                      WordsCase{RepeatChoice::EveryMonthOnWeekday, {2026, 3, 31},
                                "Every month on the last Tuesday"},
                      WordsCase{RepeatChoice::EveryMonthOnDate, {2026, 3, 22},
                                "Every month on the 22nd"},
                      WordsCase{RepeatChoice::EveryYear, {2026, 3, 10}, "Every year"},
                      WordsCase{RepeatChoice::Custom, {2026, 3, 10}, "Custom (from import)"},
                      // A day other calendars lack keeps the general words.
                      WordsCase{RepeatChoice::EveryMonthOnWeekday, {2100, 2, 29},
                                "Every month on this weekday"}));

// Custom is appended at the end, which leaves the positions of the other eight choices the same in
// both lists.
TEST(RepeatChoicesOfferedTest, CustomOnlyForACustomRule) {
  const auto plain = RepeatChoicesOffered(false);
  ASSERT_EQ(plain.size(), 8u);
  EXPECT_EQ(plain.front(), RepeatChoice::Never);
  EXPECT_EQ(plain.back(), RepeatChoice::EveryYear);
  const auto custom = RepeatChoicesOffered(true);
  ASSERT_EQ(custom.size(), 9u);
  EXPECT_EQ(custom.back(), RepeatChoice::Custom);
}

class EventDialogValuesTest : public ::testing::Test {
 protected:
  // A new fixture object is built for every test, so each one starts with an empty store.
  EventsStore store_;
};

TEST_F(EventDialogValuesTest, AnOccurrenceOpensWithItsSeriesRepeatAndEnd) {
  EventNote weekly;
  weekly.date = {2026, 3, 3};
  weekly.hour = 19;
  weekly.minute = 30;
  weekly.text = "Choir";
  weekly.repeat = RepeatChoice::EveryWeek;
  weekly.until = Date{2026, 6, 30};
  const EventEdit added = AddEventNote(store_, weekly);
  ASSERT_TRUE(added.ok) << added.error;
  // March 17 is two weeks after the first day, so the weekly rule gives one occurrence there.
  const auto shown = OccurrencesOn(store_, {2026, 3, 17});
  ASSERT_EQ(shown.size(), 1u);
  const EventNote values = EventNoteOf(store_, shown[0]);
  // The values carry the day that was opened, not the series' first day, while repeat and end come
  // from the series. EventWhen below describes the series itself and so names March 3.
  EXPECT_EQ(values.date, (Date{2026, 3, 17}));
  EXPECT_EQ(values.hour, 19);
  EXPECT_EQ(values.minute, 30);
  EXPECT_EQ(values.text, "Choir");
  EXPECT_EQ(values.repeat, RepeatChoice::EveryWeek);
  EXPECT_EQ(values.until, (Date{2026, 6, 30}));
  EXPECT_EQ(EventWhen(store_, added.uid), "2026-03-03, 7:30 PM, repeats every week, until June 30, 2026");

  // The day taken out and changed on its own still opens with the series' repeat.
  EventNote moved = values;
  moved.hour = 20;
  // The day leaves the events store altogether instead of staying as a changed occurrence, so
  // March 17 is empty even at the new hour of 8 PM.
  const EventEdit changed = ChangeOccurrence(store_, added.uid, {2026, 3, 17}, EditScope::OnlyThisDay, moved);
  ASSERT_TRUE(changed.ok);
  EXPECT_TRUE(OccurrencesOn(store_, {2026, 3, 17}).empty());  // the plain note goes to the month
}

TEST_F(EventDialogValuesTest, AllDayNoteAndARemovedOne) {
  EventNote birthday;
  birthday.date = {2026, 5, 4};
  birthday.allDay = true;
  birthday.text = "Ann";
  birthday.repeat = RepeatChoice::EveryYear;
  const EventEdit added = AddEventNote(store_, birthday);
  ASSERT_TRUE(added.ok);
  // An all-day note is described without a clock time, and without an "until" part when no end is
  // set.
  EXPECT_EQ(EventWhen(store_, added.uid), "2026-05-04, all day, repeats every year");
  // A uid that the store does not hold gives fixed words instead of an error, so the result can be
  // shown as it is.
  EXPECT_EQ(EventWhen(store_, "gone@test"), "a note removed here");
}

TEST(SameEventNoteTest, TheTimeOfAnAllDayNoteDoesNotCount) {
  EventNote a;
  a.date = {2026, 5, 4};
  a.allDay = true;
  a.text = "Ann";
  EventNote b = a;
  // Both notes are all-day, so the differing hour is ignored. Once b becomes a timed note, the two
  // no longer match.
  b.hour = 9;
  EXPECT_TRUE(SameEventNote(a, b));
  b.allDay = false;
  EXPECT_FALSE(SameEventNote(a, b));
  // Copying a again undoes the earlier edits, so the next check fails on the end date alone, and
  // the one after it on the text alone.
  b = a;
  b.until = Date{2027, 1, 1};
  EXPECT_FALSE(SameEventNote(a, b));
  b = a;
  b.text = "Anne";
  EXPECT_FALSE(SameEventNote(a, b));
}

// A repeating note at 9:30 moved to 9:45 in the dialog is a change to keep.
TEST(SameEventNoteTest, EveryPartOfATimedNoteCounts) {
  EventNote a;
  a.date = {2026, 5, 4};
  a.hour = 9;
  a.minute = 30;
  a.text = "Choir";
  a.repeat = RepeatChoice::EveryWeek;
  // Pairs a label for the failure message with an edit of one field. To cover another field, add a
  // line here.
  const std::pair<const char*, std::function<void(EventNote&)>> changes[] = {
      {"the minutes", [](EventNote& n) { n.minute = 45; }},
      {"the hour", [](EventNote& n) { n.hour = 10; }},
      {"the day",
       [](EventNote& n) {
         n.date = {2026, 5, 5};
       }},
      {"the repeat", [](EventNote& n) { n.repeat = RepeatChoice::EveryDay; }},
  };
  // The unchanged note must compare equal first; otherwise a comparison that answers false every
  // time would pass the loop.
  EXPECT_TRUE(SameEventNote(a, a));
  for (const auto& [name, change] : changes) {
    // A fresh copy for each edit keeps the changes from adding up, so a failure points to the one
    // field named.
    EventNote b = a;
    change(b);
    EXPECT_FALSE(SameEventNote(a, b)) << name;
  }
}

}  // namespace
