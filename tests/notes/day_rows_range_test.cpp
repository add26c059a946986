/*
 * Checks which lines a day's schedule lists for a given begin hour, end hour and minute step, and
 * which settings are accepted. The fixture stores notes at the cursor's day and asks for the row
 * texts, where stored notes are merged in time order with the bare lines of the step. The last
 * tests cover the range checks and the fallback to defaults without a store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notes/schedule.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

using Lines = std::vector<std::string>;

class DayRowsRangeTest : public NotesTest {
 protected:
  void Note(const char* time, const char* note) {
    EntryBuffers entry;
    SetEntryTime(entry, time);
    SetEntryNote(entry, note);
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  }
  // Lists the cursor's day, so a test can store a note, move the cursor and look at another day.
  Lines List(int begin, int end, int step) {
    ScheduleSettings settings;
    settings.beginHour = static_cast<int16_t>(begin);
    settings.endHour = static_cast<int16_t>(end);
    settings.minuteStep = static_cast<int16_t>(step);
    return DayRowTexts(store(), state_.cursor.day, settings);
  }
};

// The end hour is exclusive: 8 to 17 gives 9 hours of 3 lines, 27 in all, ending at 4:40 PM. Noon
// stands at index (12 - 8) * 3 = 12.
TEST_F(DayRowsRangeTest, DefaultsListTwentySevenBareLines) {
  const Lines lines = DayRowTexts(store(), 5, ScheduleSettings{});
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines.front(), "8:00 AM");
  EXPECT_EQ(lines[1], "8:20 AM");
  EXPECT_EQ(lines[2], "8:40 AM");
  EXPECT_EQ(lines[3], "9:00 AM");
  EXPECT_EQ(lines[12], "12:00 PM");
  EXPECT_EQ(lines.back(), "4:40 PM");
}

// 24 is accepted as an end although no hour 24 is listed: 16 hours of 3 lines make 48.
TEST_F(DayRowsRangeTest, EndTwentyFourReachesElevenPm) {
  const Lines lines = List(8, 24, 20);
  EXPECT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines.back(), "11:40 PM");
}

TEST_F(DayRowsRangeTest, BeginTwelveStartsAtNoon) {
  const Lines lines = List(12, 17, 20);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "12:00 PM");
  EXPECT_EQ(lines[1], "12:20 PM");
}

// With the begin at or past the end there are no bare lines, yet stored notes still appear.
TEST_F(DayRowsRangeTest, BeginTwentyFourListsOnlyNotes) {
  EXPECT_TRUE(List(24, 17, 20).empty());
  Note("7:10 AM", "Run");
  EXPECT_EQ(List(24, 24, 20), Lines{"7:10 AM Run"});
}

TEST_F(DayRowsRangeTest, StepSixtyListsFullHours) {
  EXPECT_EQ(List(8, 12, 60), (Lines{"8:00 AM", "9:00 AM", "10:00 AM", "11:00 AM"}));
}

TEST_F(DayRowsRangeTest, StepFifteen) {
  EXPECT_EQ(List(9, 10, 15), (Lines{"9:00 AM", "9:15 AM", "9:30 AM", "9:45 AM"}));
}

TEST_F(DayRowsRangeTest, StepFiveListsEverySlot) {
  const Lines lines = List(13, 14, 5);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "1:05 PM");
  EXPECT_EQ(lines[11], "1:55 PM");
}

// The note is added between its neighbours and no bare line goes, because 9:35 is not on the
// 15-minute step.
TEST_F(DayRowsRangeTest, NoteOffTheStepSitsInItsPlace) {
  Note("9:35 AM", "Call");
  EXPECT_EQ(List(9, 10, 15), (Lines{"9:00 AM", "9:15 AM", "9:30 AM", "9:35 AM Call", "9:45 AM"}));
}

TEST_F(DayRowsRangeTest, NoteReplacesTheBareLine) {
  Note("9:30 AM", "Dentist");
  EXPECT_EQ(List(9, 10, 15), (Lines{"9:00 AM", "9:15 AM", "9:30 AM Dentist", "9:45 AM"}));
}

// The begin and end hours limit bare lines but not notes: 27 bare lines and 3 notes make 30. "0:00
// AM" is hour 0 and so sorts first.
TEST_F(DayRowsRangeTest, NotesOutsideTheRangeInPlace) {
  Note("6:10 AM", "Early");
  Note("11:59 PM", "Late");
  Note("0:00 AM", "Midnight");
  const Lines lines = DayRowTexts(store(), 5, ScheduleSettings{});
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "0:00 AM Midnight");
  EXPECT_EQ(lines[1], "6:10 AM Early");
  EXPECT_EQ(lines[2], "8:00 AM");
  EXPECT_EQ(lines.back(), "11:59 PM Late");
}

TEST_F(DayRowsRangeTest, OtherDaysAreNotListed) {
  Note("9:00 AM", "Fifth");
  state_.cursor.day = 6;
  EXPECT_EQ(List(9, 10, 60), Lines{"9:00 AM"});
}

// Days outside 1 to 31 and steps outside the permitted set give an empty list. A step of 0 would
// otherwise not advance at all.
TEST_F(DayRowsRangeTest, BadArgumentsNeverReadOutOfRange) {
  EXPECT_TRUE(DayRowTexts(store(), 0, ScheduleSettings{}).empty());
  EXPECT_TRUE(DayRowTexts(store(), 32, ScheduleSettings{}).empty());
  EXPECT_TRUE(List(8, 17, 0).empty());
  EXPECT_TRUE(List(8, 17, 7).empty());
}

// Hours run from 1 to 24. The valid steps divide an hour evenly and are multiples of five; 45 and
// 25 fail the first condition, 1 the second.
TEST(ScheduleSettingsTest, Ranges) {
  EXPECT_FALSE(IsValidHourSetting(0));
  EXPECT_TRUE(IsValidHourSetting(1));
  EXPECT_TRUE(IsValidHourSetting(24));
  EXPECT_FALSE(IsValidHourSetting(25));
  for (int step : {5, 10, 15, 20, 30, 60}) EXPECT_TRUE(IsValidMinuteStep(step)) << step;
  for (int step : {-5, 0, 1, 25, 45, 120}) EXPECT_FALSE(IsValidMinuteStep(step)) << step;
}

TEST(ScheduleSettingsTest, DefaultsAndFallbacks) {
  const ScheduleSettings defaults;
  EXPECT_EQ(defaults.beginHour, 8);
  EXPECT_EQ(defaults.endHour, 17);
  EXPECT_EQ(defaults.minuteStep, 20);
  const ScheduleSettings kept = SettingsFromStored(12, 24, 15);
  EXPECT_EQ(kept.beginHour, 12);
  EXPECT_EQ(kept.endHour, 24);
  EXPECT_EQ(kept.minuteStep, 15);
  // A stored value out of range falls back to its own default and leaves the others as they are,
  // as the mixed case shows: -3 becomes 17 while 24 and 60 stay.
  const ScheduleSettings fallen = SettingsFromStored(0, 99, 7);
  EXPECT_EQ(fallen.beginHour, 8);
  EXPECT_EQ(fallen.endHour, 17);
  EXPECT_EQ(fallen.minuteStep, 20);
  const ScheduleSettings mixed = SettingsFromStored(24, -3, 60);
  EXPECT_EQ(mixed.beginHour, 24);
  EXPECT_EQ(mixed.endHour, 17);
  EXPECT_EQ(mixed.minuteStep, 60);
}

}  // namespace
