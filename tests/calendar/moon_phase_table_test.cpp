/*
 * Checks the moon phase table itself and PhaseOfDay, which looks up a date in it. The table is
 * indexed by the year's place in a nineteen-year cycle, then month and day from 0, while
 * PhaseOfDay takes ordinary dates. The first tests look at the raw table: valid codes, totals,
 * marks per month and empty leap days. The later ones go through PhaseOfDay and check spacing
 * between phases, known months, repetition and dates outside the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <vector>

#include "calendar/calendar_rules.h"
#include "calendar/moon_phases.h"

using namespace calendar;

namespace {

// The days of a month that carry a phase, in day order, as (day, phase).
std::vector<std::pair<int, int>> MarkedDays(int year, int month) {
  std::vector<std::pair<int, int>> marked;
  // Goes to 31 for every month, so a mark on a day the month lacks would appear in the result and
  // fail the comparison.
  for (int day = 1; day <= 31; ++day) {
    if (const int phase = PhaseOfDay({year, month, day}); phase != 0)
      marked.emplace_back(day, phase);
  }
  return marked;
}

// The month counts from 0 here because the table is read directly, unlike in MarkedDays.
int NonzeroInMonth(int cycle, int month) {
  int count = 0;
  for (MoonPhase phase : MoonPhaseTable[cycle][month]) count += phase != 0;
  return count;
}

TEST(MoonPhaseTable, HoldsOnlyPhaseCodes) {
  for (const auto& cycle : MoonPhaseTable)
    for (const auto& month : cycle)
      for (MoonPhase phase : month) ASSERT_TRUE(phase >= 0 && phase <= 4) << phase;
}

// Nineteen years hold about 235 lunar months, so each phase comes close to that number. The four
// counts add up to 939.
TEST(MoonPhaseTable, CountsEachPhase) {
  std::map<int, int> byPhase;
  int nonzero = 0;
  for (const auto& cycle : MoonPhaseTable)
    for (const auto& month : cycle)
      for (MoonPhase phase : month)
        if (phase != 0) {
          ++nonzero;
          ++byPhase[phase];
        }
  EXPECT_EQ(nonzero, 939);
  EXPECT_EQ(byPhase[1], 235);
  EXPECT_EQ(byPhase[2], 237);
  EXPECT_EQ(byPhase[3], 233);
  EXPECT_EQ(byPhase[4], 234);
}

TEST(MoonPhaseTable, EveryMonthHasThreeToFiveMarks) {
  int fiveMarkMonths = 0;
  for (int cycle = 0; cycle < 19; ++cycle) {
    for (int month = 0; month < 12; ++month) {
      const int count = NonzeroInMonth(cycle, month);
      EXPECT_GE(count, 3) << "cycle " << cycle << " month " << month + 1;
      EXPECT_LE(count, 5) << "cycle " << cycle << " month " << month + 1;
      // Phases lie roughly a week apart, so only February is short enough to miss one of the four.
      if (count == 3) {
        EXPECT_EQ(month + 1, 2) << "three marks outside February, cycle " << cycle;
      }
      fiveMarkMonths += count == 5;
    }
  }
  EXPECT_EQ(fiveMarkMonths, 32);
}

// The loop starts just after the month's last day: February checks 29 to 31, April only 31, and
// January nothing.
TEST(MoonPhaseTable, NoMarkOnLeapDayOrOnDaysAMonthLacks) {
  for (int cycle = 0; cycle < 19; ++cycle) {
    for (int month = 1; month <= 12; ++month) {
      // A common year's lengths: 29 February must stay empty too.
      for (int day = calendar::YearMonth{1995, month}.Days() + 1; day <= 31; ++day) {
        EXPECT_EQ(MoonPhaseTable[cycle][month - 1][day - 1], 0)
            << "cycle " << cycle << " " << month << "/" << day;
      }
    }
  }
}

// These nineteen leap years are four apart, and 4 and 19 share no factor, so each place in the
// cycle is tried exactly once.
TEST(MoonPhaseTable, LeapYearFebruaryNeverMarksThe29th) {
  for (int year : {1996, 2000, 2004, 2008, 2012, 2016, 2020, 2024, 2028, 2032, 2036, 2040, 2044,
                   2048, 2052, 2056, 2060, 2064, 2068}) {
    EXPECT_EQ(PhaseOfDay({year, 2, 29}), 0) << year;
  }
}

// Successive dates of one phase lie a lunar month apart, 28 to 31 days, through
// a whole cycle (1995 to 2013). The table has always had a few places that break
// this; they are listed so that any other stray date shows up.
TEST(MoonPhaseTable, EachPhaseRecursAboutAMonthLater) {
  using namespace std::chrono;
  struct Gap {
    int phase;
    int fromYear, fromMonth, fromDay;
    int days;
    // The order used by the binary search below. It compares phase first, then the date, then the
    // length.
    bool operator<(const Gap& o) const {
      return std::tie(phase, fromYear, fromMonth, fromDay, days) <
             std::tie(o.phase, o.fromYear, o.fromMonth, o.fromDay, o.days);
    }
  };
  // Must stay sorted by phase and then date, or the binary search can miss an entry. Each line
  // gives the earlier date and the distance to the next: from 9 January 1995 to 4 February is 26
  // days.
  const std::vector<Gap> known = {
      {1, 1996, 3, 17, 32},  {2, 1995, 1, 9, 26},   {2, 1995, 2, 4, 33},  {2, 1996, 2, 26, 27},
      {2, 1996, 3, 24, 33},  {2, 2000, 6, 10, 14},  {2, 2000, 6, 24, 15}, {2, 2002, 6, 16, 18},
      {2, 2002, 7, 4, 12},   {2, 2010, 2, 22, 27},  {3, 1997, 2, 23, 59}, {3, 2006, 1, 13, 32},
      {3, 2010, 1, 29, 59},  {4, 1997, 3, 1, 23},   {4, 1997, 3, 24, 7},  {4, 2000, 5, 26, 58},
      {4, 2002, 6, 3, 58},   {4, 2010, 8, 2, 27},   {4, 2011, 2, 25, 27}, {4, 2011, 3, 24, 32},
      {4, 2013, 10, 27, 27}, {4, 2013, 11, 23, 32},
  };
  std::vector<Gap> found;
  for (int phase = 1; phase <= 4; ++phase) {
    sys_days previous{};
    // Until a phase has been seen once, "previous" is just the clock's epoch, and the distance
    // from it means nothing.
    bool first = true;
    for (int y = 1995; y < 1995 + 19; ++y) {
      for (unsigned m = 1; m <= 12; ++m) {
        for (unsigned d = 1; d <= 31; ++d) {
          // Also keeps impossible dates such as 31 February from reaching the conversion below,
          // since they carry no phase.
          if (PhaseOfDay({y, static_cast<int>(m), static_cast<int>(d)}) != phase) continue;
          const sys_days date{year{y} / month{m} / day{d}};
          const int days = static_cast<int>((date - previous).count());
          if (!first && (days < 28 || days > 31)) {
            const year_month_day from{previous};
            found.push_back(Gap{phase, static_cast<int>(from.year()),
                                static_cast<int>(static_cast<unsigned>(from.month())),
                                static_cast<int>(static_cast<unsigned>(from.day())), days});
          }
          // Updated after every occurrence, odd gap or not, so one stray date usually shows as two
          // wrong gaps, before and after it.
          previous = date;
          first = false;
        }
      }
    }
  }
  // Each found gap has its own starting date, so equal sizes together with every gap being known
  // mean the two lists are the same. A gap that disappeared fails here.
  EXPECT_EQ(found.size(), known.size());
  for (const Gap& gap : found) {
    EXPECT_TRUE(std::binary_search(known.begin(), known.end(), gap))
        << "phase " << gap.phase << " from " << gap.fromYear << "/" << gap.fromMonth << "/"
        << gap.fromDay << ": " << gap.days << " days";
  }
}

struct MonthExample {
  int year, month;
  std::vector<std::pair<int, int>> marks;  // (day, phase) in day order
};

class MoonPhaseExamples : public ::testing::TestWithParam<MonthExample> {};

TEST_P(MoonPhaseExamples, MarksTheseDaysOnly) {
  const MonthExample& example = GetParam();
  // Compares whole lists, so a surplus mark fails as much as a missing or moved one.
  EXPECT_EQ(MarkedDays(example.year, example.month), example.marks);
}

INSTANTIATE_TEST_SUITE_P(
    KnownMonths, MoonPhaseExamples,
    ::testing::Values(MonthExample{1995, 1, {{9, 2}, {16, 3}, {22, 4}, {30, 1}}},
                      MonthExample{2000, 1, {{6, 1}, {13, 2}, {20, 3}, {28, 4}}},
                      MonthExample{1995, 3, {{1, 1}, {9, 2}, {15, 3}, {23, 4}, {31, 1}}},
                      MonthExample{1995, 2, {{4, 2}, {14, 3}, {21, 4}}},
                      MonthExample{2004, 8, {{1, 3}, {8, 4}, {16, 1}, {22, 2}, {30, 3}}},
                      // Entries that look wrong for the sky are kept exactly as the program
                      // has always shown them.
                      MonthExample{1997, 3, {{1, 4}, {9, 1}, {17, 2}, {24, 4}, {31, 4}}},
                      MonthExample{2000, 6, {{2, 1}, {10, 2}, {17, 3}, {24, 2}}},
                      MonthExample{2002, 7, {{4, 2}, {9, 1}, {16, 2}, {24, 3}, {31, 4}}},
                      MonthExample{2006, 2, {{6, 2}, {14, 3}, {20, 4}, {28, 1}}},
                      MonthExample{2013, 11, {{3, 1}, {10, 2}, {18, 3}, {23, 4}}}));

// 2014 is one cycle after 1995. 1000 + 19 * 473 is 9987, which tests the repetition across almost
// the whole span of four-digit years.
TEST(PhaseOfDay, RepeatsEveryNineteenYears) {
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MarkedDays(1995, month), MarkedDays(2014, month)) << month;
    EXPECT_EQ(MarkedDays(1000, month), MarkedDays(1000 + 19 * 473, month)) << month;
  }
}

// The place is the year modulo 19: 1995 is 19 * 105, remainder 0, and 2000 leaves 5. Years 0 and
// 18 are the two ends of the first cycle.
TEST(PhaseOfDay, YearsUseTheirPlaceInTheCycle) {
  // 1995 and 2014 are cycle 0, 2000 is cycle 5.
  EXPECT_EQ(PhaseOfDay({1995, 1, 30}), MoonPhaseTable[0][0][29]);
  EXPECT_EQ(PhaseOfDay({2000, 1, 6}), MoonPhaseTable[5][0][5]);
  EXPECT_EQ(PhaseOfDay({0, 1, 30}), 1);
  EXPECT_EQ(PhaseOfDay({18, 12, 31}), MoonPhaseTable[18][11][30]);
}

// For 32 February 1995 the month index is 1 and the day index 31; 1 * 31 + 31 equals 2 * 31 + 0,
// the place of 1 March, which has a new moon. Each part must therefore be checked by itself, not
// just the combined position.
TEST(PhaseOfDay, IsZeroOutsideTheTable) {
  struct Case {
    int year, month, day;
  };
  // Each would land on a marked entry if the index ran over into a neighbour:
  // 1 March 1995, 31 August 1995, 5 January 1996, 21 December 1995, and
  // 30 January of cycle 0.
  for (const Case& c : {Case{1995, 2, 32}, Case{1995, 9, 0}, Case{1995, 13, 5}, Case{1996, 0, 21},
                        Case{-19, 1, 30}, Case{-1, 1, 30}, Case{1995, -1, -1}, Case{1995, 1, 32}}) {
    EXPECT_EQ(PhaseOfDay({c.year, c.month, c.day}), 0) << c.year << "/" << c.month << "/" << c.day;
  }
}

}  // namespace
