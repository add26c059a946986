#include "reminders/rules/local_time.h"

#include <gtest/gtest.h>

#include "calendar/calendar_rules.h"

namespace {

using reminders::Date;

TEST(LocalTimeTest, EveryDayOfFourCenturiesRoundTrips) {
  int64_t expected = reminders::DayNumber(Date{1900, 1, 1});
  for (int year = 1900; year < 2300; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= calendar::DaysInMonth(year, month); ++day) {
        const Date date{year, month, day};
        ASSERT_EQ(reminders::DayNumber(date), expected) << reminders::IsoDate(date);
        ASSERT_EQ(reminders::DateOfDayNumber(expected), date) << expected;
        ++expected;
      }
    }
  }
}

struct WeekdayCase {
  Date date;
  int weekday;  // 1 = Sunday
};

TEST(LocalTimeTest, WeekdaysOfKnownDates) {
  const WeekdayCase cases[] = {
      {{1995, 1, 5}, 5},   {{2000, 1, 1}, 7},  {{2024, 2, 29}, 5},
      {{2024, 12, 31}, 3}, {{2025, 1, 1}, 4},  {{1999, 12, 31}, 6},
  };
  for (const WeekdayCase& c : cases) {
    EXPECT_EQ(reminders::WeekdayOf(c.date), c.weekday) << reminders::IsoDate(c.date);
  }
}

TEST(LocalTimeTest, NextMonthCrossesTheYearEnd) {
  EXPECT_EQ(reminders::NextMonth(Date{2024, 12, 31}), (Date{2025, 1, 1}));
  EXPECT_EQ(reminders::NextMonth(Date{2024, 1, 31}), (Date{2024, 2, 1}));
}

struct IsoCase {
  const char* text;
  bool ok;
};

TEST(LocalTimeTest, IsoDatesAreReadStrictly) {
  const IsoCase cases[] = {
      {"2024-05-06", true},  {"2024-02-29", true},  {"2023-02-29", false},
      {"2024-13-01", false}, {"2024-00-10", false}, {"2024-5-6", false},
      {"", false},           {"abcd-ef-gh", false}, {"2024-05-06x", false},
  };
  for (const IsoCase& c : cases) {
    Date date;
    EXPECT_EQ(reminders::ParseIsoDate(c.text, date), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(reminders::IsoDate(date), c.text);
    }
  }
}

}  // namespace
