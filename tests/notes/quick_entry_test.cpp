// Quick entry: what each line is read as on Tuesday 5 January 2027, and
// what is refused, with what was understood before the fault.
#include "notes/quick_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace notes;
using calendar::Date;

namespace {

// The day is handed to the reader, so the results do not depend on the clock. From it, "tomorrow"
// is the 6th, "fri" the 8th and "mon" the 11th.
constexpr Date kToday{2027, 1, 5};  // a Tuesday

// No time means that none was typed, as in an all-day note. The cut flag is set in the one case
// whose note is too long to keep whole.
struct ReadCase {
  // Used as the gtest name of the case, so it must be unique in its suite and made of letters and
  // digits.
  const char* name;
  const char* line;
  Date date;
  std::optional<TimeOfDay> time;
  RepeatChoice repeat;
  const char* note;
  bool cut = false;
};

class QuickEntryReads : public ::testing::TestWithParam<ReadCase> {};

// The entry and its time are optional, so the ASSERTs check that each is there before it is read.
// A line that was understood must also leave the refusal empty.
TEST_P(QuickEntryReads, TheDayTimeRepeatAndNote) {
  const ReadCase& c = GetParam();
  const QuickEntryReading reading = ReadQuickEntry(c.line, kToday);
  ASSERT_TRUE(reading.entry) << reading.refusal;
  EXPECT_TRUE(reading.refusal.empty());
  EXPECT_EQ(reading.entry->date, c.date);
  ASSERT_EQ(reading.entry->time.has_value(), c.time.has_value());
  if (c.time) {
    EXPECT_EQ(reading.entry->time->hour, c.time->hour);
    EXPECT_EQ(reading.entry->time->minute, c.time->minute);
  }
  EXPECT_EQ(reading.entry->repeat, c.repeat);
  EXPECT_EQ(reading.entry->note, c.note);
  EXPECT_EQ(reading.entry->cut, c.cut);
}

using R = RepeatChoice;
// A weekday that is today stays today, so "Tuesday" is the 5th, while "mon" goes on to the 11th. A
// repeat on weekdays from Saturday the 9th begins on the next day it allows, Monday the 11th. A
// bare number is not a time, so "3 musketeers" stays whole. Spaces around the note are dropped and
// those within it are kept. "Appointment with the ort" is exactly 24 characters, where the note is
// cut.
INSTANTIATE_TEST_SUITE_P(
    Lines, QuickEntryReads,
    ::testing::Values(
        ReadCase{"Tomorrow",
                 "tomorrow 9:30 Dentist",
                 {2027, 1, 6},
                 TimeOfDay{9, 30},
                 R::Never,
                 "Dentist"},
        ReadCase{
            "WeekdayAhead", "fri 18:00 Choir", {2027, 1, 8}, TimeOfDay{18, 0}, R::Never, "Choir"},
        ReadCase{
            "WeekdayToday", "Tuesday 7:15 Run", {2027, 1, 5}, TimeOfDay{7, 15}, R::Never, "Run"},
        ReadCase{"WeekdayBehind", "mon 9am Gym", {2027, 1, 11}, TimeOfDay{9, 0}, R::Never, "Gym"},
        ReadCase{"DateAllDay",
                 "2027-01-05 Flight to Oslo",
                 {2027, 1, 5},
                 std::nullopt,
                 R::Never,
                 "Flight to Oslo"},
        ReadCase{"LeapDay", "2028-02-29 Leap", {2028, 2, 29}, std::nullopt, R::Never, "Leap"},
        ReadCase{"EveryMonday",
                 "every monday 8:00 Standup",
                 {2027, 1, 11},
                 TimeOfDay{8, 0},
                 R::EveryWeek,
                 "Standup"},
        ReadCase{"EveryDayToday", "every day 7:00 Pills", kToday, TimeOfDay{7, 0}, R::EveryDay,
                 "Pills"},
        ReadCase{"EveryYearFrom",
                 "every year 2027-03-14 Ann's birthday",
                 {2027, 3, 14},
                 std::nullopt,
                 R::EveryYear,
                 "Ann's birthday"},
        ReadCase{"EveryMonthFrom",
                 "Every Month 2027-01-31 Rent",
                 {2027, 1, 31},
                 std::nullopt,
                 R::EveryMonthOnDate,
                 "Rent"},
        ReadCase{"EveryWeekdayFromSaturday",
                 "every weekday 2027-01-09 8:45 Bus",
                 {2027, 1, 11},
                 TimeOfDay{8, 45},
                 R::EveryWeekday,
                 "Bus"},
        ReadCase{"TimeAloneIsToday", "21:30 Call mum", kToday, TimeOfDay{21, 30}, R::Never,
                 "Call mum"},
        ReadCase{"AtAndPm", "today at 6:30 pm Dinner", kToday, TimeOfDay{18, 30}, R::Never,
                 "Dinner"},
        ReadCase{"DotTime",
                 "tomorrow 9.30 Dentist",
                 {2027, 1, 6},
                 TimeOfDay{9, 30},
                 R::Never,
                 "Dentist"},
        ReadCase{"NumberInTheNote",
                 "2027-01-07 3 musketeers",
                 {2027, 1, 7},
                 std::nullopt,
                 R::Never,
                 "3 musketeers"},
        ReadCase{"WordsKeptAsTyped",
                 "tomorrow  10:00  Café  with Ann ",
                 {2027, 1, 6},
                 TimeOfDay{10, 0},
                 R::Never,
                 "Café  with Ann"},
        ReadCase{"CutAt24",
                 "tomorrow 9:00 Appointment with the orthodontist",
                 {2027, 1, 6},
                 TimeOfDay{9, 0},
                 R::Never,
                 "Appointment with the ort",
                 true},
        ReadCase{"TwelveAm",
                 "tomorrow 12:00 am Midnight",
                 {2027, 1, 6},
                 TimeOfDay{0, 0},
                 R::Never,
                 "Midnight"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The reason is a part of the refusal, so the rest of its wording may change. The understood text
// must match in full, and it is empty when the fault comes before anything was read.
struct RefusedCase {
  const char* name;
  const char* line;
  const char* why;         // in the refusal
  const char* understood;  // what was read before it
};

class QuickEntryRefuses : public ::testing::TestWithParam<RefusedCase> {};

// A refused line must give no entry at all, even when its day and time were read.
TEST_P(QuickEntryRefuses, SayingWhyAndWhatWasUnderstood) {
  const RefusedCase& c = GetParam();
  const QuickEntryReading reading = ReadQuickEntry(c.line, kToday);
  EXPECT_FALSE(reading.entry);
  EXPECT_NE(reading.refusal.find(c.why), std::string::npos) << reading.refusal;
  EXPECT_EQ(reading.understood, c.understood);
}

// The line is read from left to right, and what came before the fault is kept. "tomorrow 25:00
// Dentist" still reports Wednesday the 6th, while "2027-02-30 Party" fails on its first word and
// reports nothing. "Dentist tomorrow" is refused because the day has to come before the note.
INSTANTIATE_TEST_SUITE_P(
    Lines, QuickEntryRefuses,
    ::testing::Values(
        RefusedCase{"Empty", "   ", "empty", ""},
        RefusedCase{"NoDayNoTime", "Dentist tomorrow", "no day and no time", ""},
        RefusedCase{"BareNumberIsNoTime", "9 Dentist", "no day and no time", ""},
        RefusedCase{"NoSuchDate", "2027-02-30 Party", "\"2027-02-30\" is no date", ""},
        RefusedCase{"NoLeapDay", "2027-02-29 Party", "is no date", ""},
        RefusedCase{"NoSuchHour", "tomorrow 25:00 Dentist", "\"25:00\" is no time",
                    "Wednesday 2027-01-06"},
        RefusedCase{"NoSuchMinute", "fri 9:75 Choir", "is no time", "Friday 2027-01-08"},
        RefusedCase{"EveryWhat", "every fortnight Bins", "\"every\" wants", ""},
        RefusedCase{"AtWithoutTime", "tomorrow at noon Lunch", "\"at\" wants a time",
                    "Wednesday 2027-01-06"},
        RefusedCase{"NoNote", "tomorrow 9:30", "no note", "Wednesday 2027-01-06, 9:30 AM"},
        RefusedCase{"NoNoteAfterEvery", "every monday", "no note",
                    "Monday 2027-01-11, every week"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The two texts differ by the note: QuickEntryWhen gives the day, the time and the repeat, and the
// understood text adds the note in quotes. The line asks for every Monday, so the date is the
// first Monday after the Tuesday it is read on.
TEST(QuickEntryWhen, NamesDayTimeAndRepeat) {
  const QuickEntryReading reading = ReadQuickEntry("every monday 8:00 Standup", kToday);
  ASSERT_TRUE(reading.entry);
  EXPECT_EQ(QuickEntryWhen(*reading.entry), "Monday 2027-01-11, 8:00 AM, every week");
  EXPECT_EQ(reading.understood, "Monday 2027-01-11, 8:00 AM, every week, \"Standup\"");
}

}  // namespace
