/*
 * Checks the period an import covers by default, counted from a given today, and that a period
 * includes both of its end days.
 */
#include "calendar/period.h"

#include <gtest/gtest.h>

namespace {

using calendar::Date;
using calendar::Period;

struct DefaultCase {
  const char* name;
  Date today;
  Period period;
};

class DefaultImportPeriodTable : public testing::TestWithParam<DefaultCase> {};

// The ends are compared one by one, so a failure shows which of them is off.
TEST_P(DefaultImportPeriodTable, IsAYearBackToTwoYearsAhead) {
  const Period period = calendar::DefaultImportPeriod(GetParam().today);
  EXPECT_EQ(period.from, GetParam().period.from);
  EXPECT_EQ(period.to, GetParam().period.to);
}

// Both ends keep today's month and day where they can. At the edges of the calendar they are held
// inside it: from 1000-06-01 the start stays put instead of falling in 999, and from 9998-06-01
// the end is 9999-06-01, one year ahead instead of two.
INSTANTIATE_TEST_SUITE_P(
    Days, DefaultImportPeriodTable,
    testing::Values(DefaultCase{"Plain", {2026, 12, 17}, {{2025, 12, 17}, {2028, 12, 17}}},
                    // The month's last day where the same day is not there.
                    DefaultCase{"LeapDay", {2028, 2, 29}, {{2027, 2, 28}, {2030, 2, 28}}},
                    // Every fourth year is a leap year here, 2100 too.
                    DefaultCase{"LeapDayOf2100", {2096, 2, 29}, {{2095, 2, 28}, {2098, 2, 28}}},
                    DefaultCase{"FirstYear", {1000, 6, 1}, {{1000, 6, 1}, {1002, 6, 1}}},
                    DefaultCase{"LastYears", {9998, 6, 1}, {{9997, 6, 1}, {9999, 6, 1}}}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

TEST(PeriodTest, ContainsBothEnds) {
  const Period period{{2026, 1, 1}, {2026, 12, 31}};
  EXPECT_TRUE(period.Contains({2026, 1, 1}));
  EXPECT_TRUE(period.Contains({2026, 12, 31}));
  EXPECT_FALSE(period.Contains({2025, 12, 31}));
  EXPECT_FALSE(period.Contains({2027, 1, 1}));
}

}  // namespace
