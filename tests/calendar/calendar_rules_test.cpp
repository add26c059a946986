/*
 * Holds the calendar's leap year rule, its month lengths and the cursor made from a clock reading
 * to fixed tables. A year divisible by four is a leap year without exception, so 1900 and 2100
 * have a 29 February that the Gregorian calendar lacks. The cursor tests set a clock to a known
 * date, pass it through CursorFromClock and check that firstCellOffset depends on the month alone,
 * whichever day the clock shows.
 */
#include "calendar/calendar_rules.h"

#include <gtest/gtest.h>

#include "known_dates.h"

using namespace calendar;

namespace {

TEST(CalendarRules, EveryFourthYearIsLeapCenturiesIncluded) {
  struct Case {
    int year;
    bool leap;
  };
  for (const Case& c : {Case{1995, false}, Case{1996, true}, Case{1900, true}, Case{2000, true},
                        Case{2100, true}, Case{1800, true}, Case{1753, false}, Case{2001, false},
                        Case{9999, false}, Case{1000, true}}) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
}

TEST(CalendarRules, OnlyFebruaryChangesInALeapYear) {
  const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ((YearMonth{1995, month}.Days()), common[month - 1]) << month;
    for (int leapYear : {1996, 1900, 2100}) {
      EXPECT_EQ((YearMonth{leapYear, month}.Days()), month == 2 ? 29 : common[month - 1])
          << leapYear << "/" << month;
    }
  }
  // A month number just outside 1 to 12 has length 0, so a loop from day 1 to Days() does nothing
  // for it.
  EXPECT_EQ((YearMonth{1995, 0}.Days()), 0);
  EXPECT_EQ((YearMonth{1995, 13}.Days()), 0);
}

struct ClockCase {
  int year, month, day;
  // Weekday of the 1st, with Sunday as 0. For 31 March 2014, a Monday, go back 30 days: 1 - 30 =
  // -29, which is 6 modulo 7, a Saturday.
  int firstCellOffset;
  int daysInMonth;
};

class CursorFromClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(CursorFromClockTest, SetsEveryField) {
  const ClockCase& c = GetParam();
  const LocalClock clock = ClockOn(c.year, c.month, c.day);
  const CalendarCursor cursor = CursorFromClock(clock);
  EXPECT_EQ(cursor.year, c.year);
  EXPECT_EQ(cursor.month, c.month);
  EXPECT_EQ(cursor.day, c.day);
  EXPECT_EQ(cursor.weekday, WeekdayNumber(clock.weekday));
  EXPECT_EQ(cursor.daysInMonth, c.daysInMonth);
  EXPECT_EQ(cursor.firstCellOffset, c.firstCellOffset);
}

INSTANTIATE_TEST_SUITE_P(
    KnownDates, CursorFromClockTest,
    ::testing::Values(
        // Saturdays on the 7th, 14th, 21st and 28th: the month begins on a Sunday.
        ClockCase{1995, 1, 7, 0, 31}, ClockCase{1995, 1, 14, 0, 31}, ClockCase{1995, 1, 21, 0, 31},
        ClockCase{1995, 1, 28, 0, 31},
        // The 1st itself, on a Sunday and on a Saturday.
        ClockCase{1995, 1, 1, 0, 31}, ClockCase{2000, 1, 1, 6, 31},
        // The 31st of a month that began on a Saturday.
        ClockCase{2014, 3, 31, 6, 31},
        // February of leap and common years; January of a leap year keeps 31.
        ClockCase{1996, 2, 29, 4, 29}, ClockCase{1995, 2, 28, 3, 28}, ClockCase{1996, 1, 15, 1, 31},
        ClockCase{2024, 12, 25, 0, 31}));

// One common and one leap year bring in both lengths of February. The Gregorian weekday can serve
// as the expected value because both calendars agree in these years.
TEST(CursorFromClock, FirstCellOffsetIsTheWeekdayOfTheFirst) {
  for (int year = 1995; year <= 1996; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= YearMonth{year, month}.Days(); ++day) {
        ASSERT_EQ(CursorOn(year, month, day).firstCellOffset, GregorianWeekday(year, month, 1))
            << year << "/" << month << "/" << day;
      }
    }
  }
}

}  // namespace
