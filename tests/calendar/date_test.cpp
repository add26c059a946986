// The date type: validity, day numbers over thousands of years, weekdays and
// ISO text both ways.
#include "calendar/date.h"

#include <gtest/gtest.h>

#include <chrono>

using calendar::Date;
using calendar::YearMonth;

namespace {

// The two flags differ only in the year: valid asks whether the day exists in its month,
// calendarDate also whether the year lies in 1000 to 9999. Hence 31 December 999 is valid but not
// a calendar date.
struct ValidityCase {
  Date date;
  bool valid;
  bool calendarDate;
};

class DateValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(DateValidityTest, KnowsTheDaysOfItsMonth) {
  EXPECT_EQ(GetParam().date.IsValid(), GetParam().valid) << calendar::IsoText(GetParam().date);
  EXPECT_EQ(calendar::IsCalendarDate(GetParam().date), GetParam().calendarDate)
      << calendar::IsoText(GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateValidityTest,
    ::testing::Values(ValidityCase{{2026, 12, 17}, true, true},
                      ValidityCase{{2026, 12, 31}, true, true},
                      ValidityCase{{2026, 12, 32}, false, false},
                      ValidityCase{{2026, 4, 31}, false, false},
                      ValidityCase{{2026, 13, 1}, false, false},
                      ValidityCase{{2026, 0, 1}, false, false},
                      ValidityCase{{2026, 1, 0}, false, false},
                      ValidityCase{{2024, 2, 29}, true, true},
                      ValidityCase{{2026, 2, 29}, false, false},
                      // Every fourth year is a leap year here, centuries too.
                      ValidityCase{{1900, 2, 29}, true, true},
                      ValidityCase{{2100, 2, 29}, true, true},
                      ValidityCase{{999, 12, 31}, true, false},
                      ValidityCase{{1000, 1, 1}, true, true},
                      ValidityCase{{9999, 12, 31}, true, true},
                      ValidityCase{{10000, 1, 1}, true, false}));

// Steps a date by hand next to a plain counter and compares both directions of the conversion on
// each day. Starting in year -200 takes the arithmetic through negative years and day numbers,
// where integer division rounding toward zero would show up as a repeated or skipped day.
TEST(DateNumberTest, DayNumbersFollowOneAnotherOverTenThousandYears) {
  Date date{-200, 1, 1};
  // The starting number comes from DayNumber itself, so this loop proves only that the numbers are
  // consecutive. The next test pins down where zero lies.
  int64_t expected = calendar::DayNumber(date);
  // The header advances only the counter; the date is moved on at the end of the body, after both
  // have been compared.
  for (; date.year <= 10100; ++expected) {
    ASSERT_EQ(calendar::DayNumber(date), expected) << calendar::IsoText(date);
    ASSERT_EQ(calendar::DateOfDayNumber(expected), date) << expected;
    // The next day: the month's length, then the year's.
    if (date.day < date.Month().Days()) {
      ++date.day;
    } else if (date.month < 12) {
      date = {date.year, date.month + 1, 1};
    } else {
      date = {date.year + 1, 1, 1};
    }
  }
}

TEST(DateNumberTest, DayZeroIsTheFirstOfYearZeroAndTheCountMatchesTheRules) {
  EXPECT_EQ(calendar::DayNumber({0, 1, 1}), 0);
  EXPECT_EQ(calendar::DayNumber({1, 1, 1}), 366);  // year 0 is a leap year
  // Year 0 has 366 days and years 1 to 3 have 365 each: 366 + 1095 = 1461.
  EXPECT_EQ(calendar::DayNumber({4, 1, 1}), 1461);
  EXPECT_EQ(calendar::DayNumber({-1, 12, 31}), -1);
  // Two days rather than one, because 29 February 2100 lies between them.
  EXPECT_EQ(calendar::DayNumber({2100, 3, 1}) - calendar::DayNumber({2100, 2, 28}), 2);
  EXPECT_EQ(calendar::AddDays({2026, 12, 31}, 1), (Date{2027, 1, 1}));
  EXPECT_EQ(calendar::AddDays({2024, 3, 1}, -1), (Date{2024, 2, 29}));
}

// Between 1 March 1901 and 28 February 2100 the real calendar leaps every
// fourth year as well, so the weekdays must agree with it there.
TEST(DateWeekdayTest, AgreesWithTheRealCalendarWhileBothLeapAlike) {
  using namespace std::chrono;
  // The standard library's Gregorian calendar gives the expected weekday for each day, so the
  // check does not depend on this project's own arithmetic.
  for (sys_days day = sys_days{1901y / March / 1}; day <= sys_days{2100y / February / 28};
       day += days{1}) {
    const year_month_day ymd{day};
    const Date date{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                    static_cast<int>(unsigned(ymd.day()))};
    // c_encoding numbers Sunday as 0, while WeekdayNumber starts with Sunday as 1.
    ASSERT_EQ(calendar::WeekdayNumber(calendar::WeekdayOf(date)),
              static_cast<int>(weekday{day}.c_encoding()) + 1)
        << calendar::IsoText(date);
  }
  EXPECT_EQ(calendar::WeekdayOf({2026, 12, 17}), calendar::Weekday::Thursday);
  // Our leap day of 1900 moves the weekdays of the days before it by one:
  // the real 28 February 1900 was a Wednesday.
  EXPECT_EQ(calendar::WeekdayOf({1900, 3, 1}), calendar::Weekday::Thursday);
  // From here back the weekdays part from the real calendar: the extra day takes the Wednesday
  // that really belonged to the 28th.
  EXPECT_EQ(calendar::WeekdayOf({1900, 2, 29}), calendar::Weekday::Wednesday);
  EXPECT_EQ(calendar::WeekdayOf({1900, 2, 28}), calendar::Weekday::Tuesday);
}

TEST(YearMonthTest, StepsOverYearEnds) {
  EXPECT_EQ((YearMonth{2026, 12}.Next()), (YearMonth{2027, 1}));
  EXPECT_EQ((YearMonth{2027, 1}.Previous()), (YearMonth{2026, 12}));
  EXPECT_EQ((YearMonth{2100, 2}.Days()), 29);
  EXPECT_FALSE((YearMonth{2026, 13}.IsValid()));
  // The year is compared before the month, so December 2026 comes before January 2027 although 12
  // is greater than 1.
  EXPECT_LT((YearMonth{2026, 12}), (YearMonth{2027, 1}));
  EXPECT_EQ((Date{2026, 12, 17}.Month()), (YearMonth{2026, 12}));
}

struct IsoCase {
  const char* text;
  // Empty when the text must be refused.
  std::optional<Date> date;
};

class IsoDateTest : public ::testing::TestWithParam<IsoCase> {};

TEST_P(IsoDateTest, ReadsOnlyWholeValidDates) {
  EXPECT_EQ(calendar::ParseIsoDate(GetParam().text), GetParam().date) << GetParam().text;
  if (GetParam().date) {
    // Accepted text must come back character for character, which also requires the zero padding
    // of a year such as 0999.
    EXPECT_EQ(calendar::IsoText(*GetParam().date), GetParam().text);
  }
}

// The refused texts are near misses. In "2026-0:-01" the colon follows 9 in ASCII, so a reader
// that took any character minus '0' as a digit would get month 10, a valid date. "+026" would pass
// a number parser that allows a sign. The trailing blank is refused here, although ReadDateEntry
// accepts blanks around a date.
INSTANTIATE_TEST_SUITE_P(Table, IsoDateTest,
                         ::testing::Values(IsoCase{"2026-12-17", Date{2026, 12, 17}},
                                           IsoCase{"1900-02-29", Date{1900, 2, 29}},
                                           IsoCase{"0999-01-01", Date{999, 1, 1}},
                                           IsoCase{"2026-02-30", std::nullopt},
                                           IsoCase{"2026-2-3", std::nullopt},
                                           IsoCase{"2026-12-17 ", std::nullopt},
                                           IsoCase{"17.12.2026", std::nullopt},
                                           IsoCase{"2026/12/17", std::nullopt},
                                           IsoCase{"2026/12-17", std::nullopt},
                                           IsoCase{"+026-12-17", std::nullopt},
                                           IsoCase{"2026-0:-01", std::nullopt},
                                           IsoCase{"", std::nullopt}));

// The month form follows the same strictness as the full date: two digits for the month, a hyphen
// between, and a month that exists.
TEST(IsoMonthTest, ReadsAndWritesAMonth) {
  EXPECT_EQ(calendar::ParseIsoMonth("2026-12"), (YearMonth{2026, 12}));
  EXPECT_EQ(calendar::IsoText(YearMonth{1995, 3}), "1995-03");
  EXPECT_EQ(calendar::ParseIsoMonth("2026-13"), std::nullopt);
  EXPECT_EQ(calendar::ParseIsoMonth("2026-1"), std::nullopt);
  EXPECT_EQ(calendar::ParseIsoMonth("2026/12"), std::nullopt);
}

}  // namespace
