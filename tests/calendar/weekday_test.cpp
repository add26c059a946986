/*
 * Checks the conversions between a weekday, its number (1 to 7 from Sunday) and its days since
 * Sunday (0 to 6), and how these tie in with the grid's columns. Each integer is read modulo 7, so
 * no input is out of range.
 */
#include "calendar/weekday.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calendar/month_layout.h"

namespace {

using calendar::Weekday;

// Sunday comes first, so an index here is also the days since Sunday, and the index plus one is
// the number.
constexpr Weekday kAll[] = {Weekday::Sunday,    Weekday::Monday,   Weekday::Tuesday,
                            Weekday::Wednesday, Weekday::Thursday, Weekday::Friday,
                            Weekday::Saturday};

// Days since Sunday is C's encoding (tm_wday, std::chrono's c_encoding); the
// number is one more.
TEST(WeekdayEncodingTest, BothEncodingsGoRoundTrip) {
  for (int i = 0; i < 7; ++i) {
    const Weekday weekday = kAll[i];
    const std::chrono::weekday chrono{static_cast<unsigned>(i)};
    EXPECT_EQ(calendar::DaysSinceSunday(weekday), static_cast<int>(chrono.c_encoding()));
    EXPECT_EQ(calendar::WeekdayNumber(weekday), i + 1);
    EXPECT_EQ(calendar::WeekdayFromNumber(calendar::WeekdayNumber(weekday)), weekday);
    EXPECT_EQ(calendar::WeekdayFromDaysSinceSunday(calendar::DaysSinceSunday(weekday)), weekday);
    EXPECT_EQ(calendar::WeekdayFromDaysSinceSunday(chrono.c_encoding()), weekday);
    EXPECT_EQ(calendar::FirstCellOffsetOf(weekday), calendar::DaysSinceSunday(weekday));
    EXPECT_EQ(calendar::WeekdayOfColumn(calendar::FirstCellOffsetOf(weekday)), weekday);
  }
}

// One integer read in both encodings; the two answers are always one weekday apart.
struct OutOfRangeCase {
  int value;
  Weekday fromNumber;
  Weekday fromDaysSinceSunday;
};

// Negative values need care because the C++ remainder keeps the sign: -8 % 7 is -1. Counted up by
// 14, -8 becomes 6, which is Friday as a number and Saturday as days since Sunday.
TEST(WeekdayEncodingTest, AnyIntegerNamesAWeekdayModuloSeven) {
  const OutOfRangeCase cases[] = {
      {0, Weekday::Saturday, Weekday::Sunday},  {7, Weekday::Saturday, Weekday::Sunday},
      {8, Weekday::Sunday, Weekday::Monday},    {-1, Weekday::Friday, Weekday::Saturday},
      {-7, Weekday::Saturday, Weekday::Sunday}, {14, Weekday::Saturday, Weekday::Sunday},
      {-8, Weekday::Friday, Weekday::Saturday}, {32767, Weekday::Saturday, Weekday::Sunday},
  };
  for (const OutOfRangeCase& c : cases) {
    EXPECT_EQ(calendar::WeekdayFromNumber(c.value), c.fromNumber) << c.value;
    EXPECT_EQ(calendar::WeekdayFromDaysSinceSunday(c.value), c.fromDaysSinceSunday) << c.value;
  }
}

TEST(WeekdayEncodingTest, NamesNeverReadPastTheTable) {
  const char* expected[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                            "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(calendar::WeekdayName(kAll[i]), expected[i]);
  // A weekday cast from a number out of range is read modulo 7 as well.
  EXPECT_STREQ(calendar::WeekdayName(static_cast<Weekday>(0)), "Saturday");
  EXPECT_STREQ(calendar::WeekdayName(static_cast<Weekday>(8)), "Sunday");
  EXPECT_EQ(calendar::WeekdayNumber(static_cast<Weekday>(0)), 7);
  // -5 counts as number 2, a Monday, which is one day after Sunday.
  EXPECT_EQ(calendar::DaysSinceSunday(static_cast<Weekday>(-5)), 1);
}

TEST(WeekdayEncodingTest, WeekdayPlusStepsBothWays) {
  EXPECT_EQ(calendar::WeekdayPlus(Weekday::Saturday, 1), Weekday::Sunday);
  EXPECT_EQ(calendar::WeekdayPlus(Weekday::Sunday, -1), Weekday::Saturday);
  // 7002 days are 1000 whole weeks and 2 days, so only the 2 may show in the result, in either
  // direction.
  EXPECT_EQ(calendar::WeekdayPlus(Weekday::Wednesday, 7 * 1000 + 2), Weekday::Friday);
  EXPECT_EQ(calendar::WeekdayPlus(Weekday::Wednesday, -(7 * 1000 + 2)), Weekday::Monday);
}

// The grid's columns are the column heading's, and a month's offset and any
// of its days' weekdays give each other back.
TEST(WeekdayEncodingTest, GridOffsetAndDaysAgree) {
  const std::string heading = calendar::kColumnHeading;
  // The heading gives each column three characters, the name's first two letters and a separator,
  // so column 2 starts at position 6.
  for (int column = 0; column < 7; ++column) {
    EXPECT_EQ(std::string(calendar::WeekdayName(calendar::WeekdayOfColumn(column))).substr(0, 2),
              heading.substr(column * 3, 2));
  }
  for (int offset = 0; offset < 7; ++offset) {
    EXPECT_EQ(calendar::WeekdayOfDay(offset, 1), calendar::WeekdayOfColumn(offset));
    // With offset 6, day 31 falls on (6 + 30) % 7 = 1, a Monday. Going back 30 days from it gives
    // Saturday, the month's first day, and so offset 6 again.
    for (int day = 1; day <= 31; ++day) {
      const Weekday weekday = calendar::WeekdayOfDay(offset, day);
      EXPECT_EQ(calendar::DaysSinceSunday(weekday), (offset + day - 1) % 7);
      EXPECT_EQ(calendar::FirstCellOffsetOf(calendar::WeekdayPlus(weekday, -(day - 1))), offset);
    }
  }
}

}  // namespace
