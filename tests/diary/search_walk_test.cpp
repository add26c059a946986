/*
 * Checks the date arithmetic of a search without touching files. PrepareSearch turns an opening
 * day, a period and a direction into the first date, the stop date and the over flag;
 * StepSearchDate then moves one day at a time through months of 31 days. Walk joins the two, so
 * the tests can compare the first and last dates and their number with figures worked out by hand.
 * Dates run from 1 January 1000 to 31 December 9999, and a walk that meets one of these bounds
 * ends there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "diary/search.h"

using namespace diary;

namespace {

// The phrases keep their defaults, since the walk depends only on the period and the direction.
SearchOptions Options(int periodMonths, bool backward) {
  SearchOptions options;
  options.periodMonths = static_cast<int16_t>(periodMonths);
  options.backward = backward ? 1 : 0;
  return options;
}

// The dates a search would examine: from the first date to the one before
// the stop date (or the year bound), as RunSearch walks them.
std::vector<calendar::Date> Walk(SearchState state) {
  std::vector<calendar::Date> dates;
  // The stop date is tested before a date is recorded, so it is left out. A year bound is
  // different: the date is recorded first and then the step fails, so the bound itself is
  // included.
  while (state.over == 0 && !(state.next == state.stop)) {
    dates.push_back(state.next);
    if (!StepSearchDate(state.next, state.options.backward != 0)) break;
    if (dates.size() > 400000) break;  // a broken walk must not hang the test
  }
  return dates;
}

struct WalkCase {
  const char* name;
  calendar::Date opening;
  int period;
  bool backward;
  calendar::Date first;  // the first date examined
  calendar::Date last;   // the last date examined
  calendar::Date stop;   // the stop date as prepared
  // The period times 31 less one, unless a year bound cuts the walk short.
  std::size_t dates;  // how many dates are examined
};

class SearchWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(SearchWalkTest, ExaminesTheDatesBetweenOpeningDayAndStopDate) {
  const WalkCase& c = GetParam();
  SearchState state;
  PrepareSearch(state, c.opening, Options(c.period, c.backward));
  EXPECT_EQ(state.over, 0);
  // The stop date is plain month arithmetic and may lie outside the calendar, such as year 985 or
  // 10010. The walk then never meets it and ends at the bound.
  EXPECT_EQ(state.stop, c.stop);
  EXPECT_EQ(state.next, c.first);
  const std::vector<calendar::Date> dates = Walk(state);
  // Has to be an ASSERT, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(dates.size(), c.dates);
  EXPECT_EQ(dates.front(), c.first);
  EXPECT_EQ(dates.back(), c.last);
  for (const calendar::Date& date : dates) {
    EXPECT_TRUE(IsDiaryDate(date));
    EXPECT_FALSE(date == c.opening);
    EXPECT_FALSE(date == c.stop);
  }
}

// The day number is kept without clipping: one month on from 31 January is 31 February, which
// leaves 1 to 30 February, 30 dates. Near the first year, 5 * 372 covers the years 1000 to 1004, 5
// * 31 January to May 1005, and 14 the days of June before the opening day. Near the last year, 29
// covers 3 to 31 March 9990, 9 * 31 April to December, and 9 * 372 the years 9991 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Periods, SearchWalkTest,
    ::testing::Values(
        // 14 down to 1 March, then 31 down to 16 February; 15 February stops it.
        WalkCase{"MidMarchBackOneMonth",
                 {1995, 3, 15},
                 1,
                 true,
                 {1995, 3, 14},
                 {1995, 2, 16},
                 {1995, 2, 15},
                 30},
        WalkCase{"NewYearBackOneMonth",
                 {1995, 1, 1},
                 1,
                 true,
                 {1994, 12, 31},
                 {1994, 12, 2},
                 {1994, 12, 1},
                 30},
        WalkCase{"NewYearsEveForwardAll",
                 {1995, 12, 31},
                 240,
                 false,
                 {1996, 1, 1},
                 {2015, 12, 30},
                 {2015, 12, 31},
                 240 * 31 - 1},
        WalkCase{"MidMarchForwardSixMonths",
                 {1995, 3, 15},
                 6,
                 false,
                 {1995, 3, 16},
                 {1995, 9, 14},
                 {1995, 9, 15},
                 6 * 31 - 1},
        WalkCase{"MonthEndForwardOneMonth",
                 {1995, 1, 31},
                 1,
                 false,
                 {1995, 2, 1},
                 {1995, 2, 30},
                 {1995, 2, 31},
                 30},
        WalkCase{"BackAYearAcrossTheYear",
                 {1995, 5, 10},
                 12,
                 true,
                 {1995, 5, 9},
                 {1994, 5, 11},
                 {1994, 5, 10},
                 12 * 31 - 1},
        WalkCase{"BackFiveMonthsAcrossTheYear",
                 {1995, 3, 5},
                 5,
                 true,
                 {1995, 3, 4},
                 {1994, 10, 6},
                 {1994, 10, 5},
                 5 * 31 - 1},
        WalkCase{"ForwardThreeMonthsAcrossTheYear",
                 {1995, 11, 20},
                 3,
                 false,
                 {1995, 11, 21},
                 {1996, 2, 19},
                 {1996, 2, 20},
                 3 * 31 - 1},
        WalkCase{"BackAll",
                 {2015, 1, 1},
                 240,
                 true,
                 {2014, 12, 31},
                 {1995, 1, 2},
                 {1995, 1, 1},
                 240 * 31 - 1},
        // Year bounds: the walk ends on the bound date, which is examined.
        WalkCase{"BackAllNearTheFirstYear",
                 {1005, 6, 15},
                 240,
                 true,
                 {1005, 6, 14},
                 {1000, 1, 1},
                 {985, 6, 15},
                 5 * 372 + 5 * 31 + 14},
        WalkCase{"ForwardAllNearTheLastYear",
                 {9990, 3, 2},
                 240,
                 false,
                 {9990, 3, 3},
                 {9999, 12, 31},
                 {10010, 3, 2},
                 29 + 9 * 31 + 9 * 372},
        WalkCase{"BackOneMonthFromTheSecondDay",
                 {1000, 1, 2},
                 1,
                 true,
                 {1000, 1, 1},
                 {1000, 1, 1},
                 {999, 12, 2},
                 1},
        WalkCase{"ForwardOneMonthAtTheEnd",
                 {9999, 12, 30},
                 1,
                 false,
                 {9999, 12, 31},
                 {9999, 12, 31},
                 {10000, 1, 30},
                 1},
        // A stop date just inside the bound is still a stop date.
        WalkCase{"BackToTheFirstDay",
                 {1000, 2, 1},
                 1,
                 true,
                 {1000, 1, 31},
                 {1000, 1, 2},
                 {1000, 1, 1},
                 30}),
    [](const auto& info) { return std::string(info.param.name); });

struct NothingToWalkCase {
  const char* name;
  calendar::Date opening;
  bool backward;
};

class NothingToWalkTest : public ::testing::TestWithParam<NothingToWalkCase> {};

// A search is over from the start when there is no date to step to from the opening day, or when
// the opening day is not a diary date itself. A caller must therefore look at the over flag before
// using the next date.
TEST_P(NothingToWalkTest, IsOverAtOnce) {
  const NothingToWalkCase& c = GetParam();
  SearchState state;
  PrepareSearch(state, c.opening, Options(1, c.backward));
  EXPECT_EQ(state.over, 1);
  // An opening day outside the calendar may stay in the state as it was given; a next date that
  // differs from it has to be valid.
  EXPECT_TRUE(IsDiaryDate(state.next) || state.next == c.opening);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, NothingToWalkTest,
    ::testing::Values(NothingToWalkCase{"FirstDayBack", {1000, 1, 1}, true},
                      NothingToWalkCase{"LastDayForward", {9999, 12, 31}, false},
                      NothingToWalkCase{"YearBeforeTheCalendar", {999, 5, 5}, true},
                      NothingToWalkCase{"DayZero", {1995, 5, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
  calendar::Date from;
  bool backward;
  // The expected return value. When it is false the date must be left untouched, so to equals
  // from.
  bool moved;
  calendar::Date to;
};

class StepSearchDateTest : public ::testing::TestWithParam<StepCase> {};

// The step changes the date in place and reports whether it moved.
TEST_P(StepSearchDateTest, EveryMonthHas31Days) {
  const StepCase& c = GetParam();
  calendar::Date date = c.from;
  EXPECT_EQ(StepSearchDate(date, c.backward), c.moved);
  EXPECT_EQ(date, c.to);
}

// Going back from 1 March gives 31 February, and going forward from 28 February gives the 29th
// even in 1995. Each bound is tried twice: the step onto it succeeds, the step beyond it fails.
INSTANTIATE_TEST_SUITE_P(Steps, StepSearchDateTest,
                         ::testing::Values(StepCase{{1995, 3, 15}, true, true, {1995, 3, 14}},
                                           StepCase{{1995, 3, 1}, true, true, {1995, 2, 31}},
                                           StepCase{{1995, 1, 1}, true, true, {1994, 12, 31}},
                                           StepCase{{1995, 2, 28}, false, true, {1995, 2, 29}},
                                           StepCase{{1995, 2, 31}, false, true, {1995, 3, 1}},
                                           StepCase{{1995, 12, 31}, false, true, {1996, 1, 1}},
                                           StepCase{{1000, 1, 1}, true, false, {1000, 1, 1}},
                                           StepCase{{1000, 1, 2}, true, true, {1000, 1, 1}},
                                           StepCase{{9999, 12, 31}, false, false, {9999, 12, 31}},
                                           StepCase{{9999, 12, 30}, false, true, {9999, 12, 31}}));

// With 0 or -5 months the stop date would fall on the opening day or on the wrong side of it.
// Raised to one month, the period from 15 March back stops on 15 February and has 30 dates.
TEST(PrepareSearchTest, PeriodsBelowOneMonthCountAsOne) {
  for (int period : {0, -5}) {
    SearchState state;
    PrepareSearch(state, {1995, 3, 15}, Options(period, true));
    EXPECT_EQ(state.stop, (calendar::Date{1995, 2, 15}));
    EXPECT_EQ(Walk(state).size(), 30u);
  }
}

// The opening day and the stop date share a day number and lie p * 31 steps apart. Neither is
// examined, which leaves p * 31 - 1, for example 185 for six months. Opening in 2000 keeps the
// year bounds out of the count.
TEST(PrepareSearchTest, EveryOfferedPeriodExaminesPTimes31LessOneDates) {
  for (int period : kSearchPeriods) {
    for (bool backward : {true, false}) {
      SearchState state;
      PrepareSearch(state, {2000, 6, 10}, Options(period, backward));
      EXPECT_EQ(Walk(state).size(), static_cast<std::size_t>(period * 31 - 1)) << period;
      EXPECT_EQ(state.stop.day, 10);
    }
  }
}

}  // namespace
