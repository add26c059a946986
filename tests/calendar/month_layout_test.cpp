/*
 * Checks how a month is laid out in the 37-cell grid and how its captions, printed titles and day
 * headings read. Cursors come mainly from CursorOn, which takes the weekday from std::chrono, so
 * the expected cells rest on a source independent of the calendar code. That source agrees with
 * this calendar only from March 1901 to February 2100; dates beyond it are reached by moves or by
 * setting a field by hand. Tests that need only a weekday and a day number fill in a bare cursor
 * instead.
 */
#include "calendar/month_layout.h"

#include <gtest/gtest.h>

#include "calendar/calendar_moves.h"
#include "known_dates.h"

using namespace calendar;

namespace {

// For 1900, 1 February 1901 is a Friday; the year back to 1 February 1900 spans 366 days here,
// which is 2 modulo 7, so the month begins on a Wednesday, cell 4. For 2100, 1 February 2099 is a
// Sunday and 365 days later comes a Monday, cell 2.
CalendarCursor February(int year) {
  // 1900 and 2100 lie outside the dates the clock's calendar shares with ours;
  // reach them by year moves. Our 1900 has a 29 February, so its February
  // begins a day earlier than the real one.
  CalendarCursor cursor = CursorOn(year == 1900 ? 1901 : year == 2100 ? 2099 : year, 2, 1);
  if (year == 1900) {
    // The move reports whether it succeeded; a refused move would leave the cursor in 1901 and
    // make the layout case test the wrong month.
    EXPECT_TRUE(MovePrevYear(cursor));
  }
  if (year == 2100) {
    EXPECT_TRUE(MoveNextYear(cursor));
  }
  return cursor;
}

struct LayoutCase {
  const char* name;
  CalendarCursor cursor;
  // Cells count from 1 with Sunday in the first column, so this is the weekday number of the
  // month's first day: 1 for Sunday, 7 for Saturday.
  int firstDayCell;
  int daysInMonth;
  // Text of the grid's last cell. It holds a day only when a 31-day month begins on a Saturday: 7
  // + 31 - 1 = 37.
  const char* cell37;
};

class MonthLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Walks the whole grid and works out each cell's day from the first cell and the month's length,
// then asks for the same mapping in both directions. February 1996, for example, begins in cell 5
// and ends in cell 5 + 29 - 1 = 33, so cells 1 to 4 and 34 to 37 must be blank.
TEST_P(MonthLayoutTest, ShowsEachDayOnceInOrder) {
  const LayoutCase& c = GetParam();
  // Stops the case here if the month's length is wrong, as each cell after the true end would
  // otherwise fail as well.
  ASSERT_EQ(c.cursor.daysInMonth, c.daysInMonth);
  const int lastDayCell = c.firstDayCell + c.daysInMonth - 1;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const bool shown = cell >= c.firstDayCell && cell <= lastDayCell;
    const int day = shown ? cell - c.firstDayCell + 1 : 0;
    EXPECT_EQ(DayOfCell(c.cursor, cell), day) << "cell " << cell;
    // An empty cell is two blanks, not an empty string, so it keeps the width of a two-digit day.
    EXPECT_EQ(CellText(c.cursor, cell), shown ? std::to_string(day) : "  ") << "cell " << cell;
    // The reverse lookup is checked only for cells that hold a day, since day 0 has no cell.
    if (shown) {
      EXPECT_EQ(CellOfDay(c.cursor, day), cell) << "day " << day;
    }
  }
  EXPECT_EQ(CellText(c.cursor, 37), c.cell37);
}

// The selected days differ on purpose from the first of the month in several cases (7, 14, 29,
// 11): the layout must depend on the month alone, not on the day the cursor stands on.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthLayoutTest,
    ::testing::Values(LayoutCase{"BeginsOnSunday", CursorOn(1995, 1, 7), 1, 31, "  "},
                      LayoutCase{"CommonFebruary", CursorOn(1995, 2, 14), 4, 28, "  "},
                      LayoutCase{"LeapFebruary1996", CursorOn(1996, 2, 29), 5, 29, "  "},
                      LayoutCase{"LeapFebruary1900", February(1900), 4, 29, "  "},
                      LayoutCase{"LeapFebruary2100", February(2100), 2, 29, "  "},
                      LayoutCase{"SaturdayWith31Days", CursorOn(2014, 3, 1), 7, 31, "31"},
                      LayoutCase{"SaturdayWith30Days", CursorOn(2001, 9, 11), 7, 30, "  "},
                      LayoutCase{"SundayFebruaryFillsFourRows", CursorOn(2015, 2, 1), 1, 28, "  "}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Cell 0 and cell 38 lie just outside the grid on either side; both must give day 0 rather than a
// day extrapolated from the offset.
TEST(MonthLayout, CellsOutsideTheGridShowNothing) {
  const CalendarCursor cursor = CursorOn(1995, 1, 1);
  EXPECT_EQ(DayOfCell(cursor, 0), 0);
  EXPECT_EQ(DayOfCell(cursor, 38), 0);
  EXPECT_EQ(CellText(cursor, 0), "  ");
}

TEST(MonthCaption, MonthPrefixThenYear) {
  const char* expected[12] = {
      "Janurary,1996",   "February, 1996", "March, 1996",    "April, 1996",
      "May, 1996",       "June, 1996",     "July, 1996",     "August, 1996",
      "September, 1996", "October, 1996",  "November, 1996", "December, 1996",
  };
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthCaption(CursorOn(1996, month, 1)), expected[month - 1]);
  }
  EXPECT_EQ(MonthCaption(CursorOn(1994, 3, 1)), "March, 1994");
  // The year is overwritten directly because CursorOn takes real weekdays, which do not match this
  // calendar in the year 1000. The weekday and offset still belong to December 1995, which does no
  // harm as the caption depends on month and year only.
  CalendarCursor distant = CursorOn(1995, 12, 1);
  distant.year = 1000;
  EXPECT_EQ(MonthCaption(distant), "December, 1000");
}

// The printout names the month in English with a blank, unlike the window.
TEST(PrintedMonthTitle, EnglishNameBlankYear) {
  const char* expected[12] = {
      "January 1996", "February 1996", "March 1996",     "April 1996",
      "May 1996",     "June 1996",     "July 1996",      "August 1996",
      "September 1996", "October 1996", "November 1996", "December 1996",
  };
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(PrintedMonthTitle({1996, month}), expected[month - 1]);
  }
  EXPECT_EQ(PrintedMonthTitle({9999, 1}), "January 9999");
  // A month outside 1 to 12 drops the name together with its blank and leaves the bare year, so no
  // name is looked up past either end.
  EXPECT_EQ(PrintedMonthTitle({2026, 13}), "2026");
  EXPECT_EQ(PrintedMonthTitle({2026, 0}), "2026");
}

TEST(DayHeading, WeekdayPhraseThenOrdinal) {
  struct Case {
    int weekday, day;
    const char* heading;
  };
  for (const Case& c :
       {Case{4, 23, "Wednesday, the Twenty Third"}, Case{1, 1, "Sunday, the First"},
        Case{2, 2, "Monday, the Second"}, Case{3, 3, "Tuesday, the Third"},
        Case{5, 12, "Thursday, the Twelfth"}, Case{6, 20, "Friday, the Twentieth"},
        Case{7, 31, "Saturday, the Thirty First"}, Case{6, 30, "Friday, the Thirtieth"},
        Case{1, 19, "Sunday, the Nineteenth"}}) {
    // Only the two fields the heading needs are set, so the weekday and day pairs need not belong
    // to a real month.
    CalendarCursor cursor;
    cursor.weekday = static_cast<int16_t>(c.weekday);
    cursor.day = static_cast<int16_t>(c.day);
    EXPECT_EQ(DayHeading(cursor), c.heading);
  }
}

// Every day's heading, word for word: a misspelt ordinal shows up on its own day.
TEST(DayHeading, EveryDayOfTheMonthHasItsOrdinal) {
  const char* expected[31] = {
      "Sunday, the First",           "Monday, the Second",         "Tuesday, the Third",
      "Wednesday, the Fourth",       "Thursday, the Fifth",        "Friday, the Sixth",
      "Saturday, the Seventh",       "Sunday, the Eighth",         "Monday, the Ninth",
      "Tuesday, the Tenth",          "Wednesday, the Eleventh",    "Thursday, the Twelfth",
      "Friday, the Thirteenth",      "Saturday, the Fourteenth",   "Sunday, the Fifteenth",
      "Monday, the Sixteenth",       "Tuesday, the Seventeenth",   "Wednesday, the Eighteenth",
      "Thursday, the Nineteenth",    "Friday, the Twentieth",      "Saturday, the Twenty First",
      "Sunday, the Twenty Second",   "Monday, the Twenty Third",   "Tuesday, the Twenty Fourth",
      "Wednesday, the Twenty Fifth", "Thursday, the Twenty Sixth", "Friday, the Twenty Seventh",
      "Saturday, the Twenty Eighth", "Sunday, the Twenty Ninth",   "Monday, the Thirtieth",
      "Tuesday, the Thirty First",
  };
  // 1 January 1995 was a Sunday.
  CalendarCursor cursor = CursorOn(1995, 1, 1);
  // Selecting a day must carry the weekday along with it. Day 23 is 22 days after the Sunday the
  // month begins on, and 22 modulo 7 is 1, so its heading says Monday.
  for (int day = 1; day <= 31; ++day) {
    SelectDayOfMonth(cursor, day);
    EXPECT_EQ(DayHeading(cursor), expected[day - 1]) << "day " << day;
  }
}

TEST(DayHeading, EveryWeekdayHasItsName) {
  const char* expected[7] = {"Sunday, the Ninth",    "Monday, the Ninth",   "Tuesday, the Ninth",
                             "Wednesday, the Ninth", "Thursday, the Ninth", "Friday, the Ninth",
                             "Saturday, the Ninth"};
  for (int weekday = 1; weekday <= 7; ++weekday) {
    CalendarCursor cursor;
    cursor.weekday = static_cast<int16_t>(weekday);
    cursor.day = 9;
    EXPECT_EQ(DayHeading(cursor), expected[weekday - 1]) << "weekday " << weekday;
  }
}

TEST(DayHeading, EveryHeadingFitsAFortyByteBufferAndTheLongestHas29) {
  std::string longest;
  for (int weekday = 1; weekday <= 7; ++weekday) {
    for (int day = 1; day <= 31; ++day) {
      CalendarCursor cursor;
      cursor.weekday = static_cast<int16_t>(weekday);
      cursor.day = static_cast<int16_t>(day);
      const std::string heading = DayHeading(cursor);
      ASSERT_FALSE(heading.empty());
      // Staying below 40 leaves room for a terminating null in a 40-byte buffer.
      ASSERT_LT(heading.size(), 40u);
      if (heading.size() > longest.size()) longest = heading;
    }
  }
  // "Wednesday, the " takes 15 characters and "Twenty Seventh" 14, which gives the 29; no other
  // weekday or ordinal is as long, so the longest heading is unique.
  EXPECT_EQ(longest, "Wednesday, the Twenty Seventh");
  EXPECT_EQ(longest.size(), 29u);
}

TEST(DayHeading, OrdinalsFollowTheSelectedDayAfterAMove) {
  // A Saturday, then one day back: the Friday before.
  CalendarCursor cursor = CursorOn(1995, 1, 7);
  EXPECT_EQ(DayHeading(cursor), "Saturday, the Seventh");
  MovePrevDay(cursor);
  EXPECT_EQ(DayHeading(cursor), "Friday, the Sixth");
}

}  // namespace
