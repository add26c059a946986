/*
 * Checks the two sources behind ReadLocalClock: a fixed clock, returned field by field until it is
 * cleared, and the system's local time, compared with localtime_r.
 */
#include "calendar/clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace calendar;

namespace {

class ClockTest : public ::testing::Test {
 protected:
  // The fixed clock outlives a single call, so it is cleared even after a failed test; otherwise
  // the next one would read it.
  void TearDown() override { ClearFixedClock(); }
};

TEST_F(ClockTest, AFixedClockIsReadBackUntilCleared) {
  LocalClock fixed;
  fixed.date = Date{1703, 1, 7};
  fixed.weekday = Weekday::Friday;
  fixed.hour = 23;
  fixed.minute = 59;
  SetFixedClock(fixed);
  const LocalClock read = ReadLocalClock();
  EXPECT_EQ(read.date, (Date{1703, 1, 7}));
  EXPECT_EQ(read.weekday, Weekday::Friday);
  EXPECT_EQ(read.hour, 23);
  EXPECT_EQ(read.minute, 59);

  ClearFixedClock();
  // The year 1703 cannot come from a correctly set system clock, so it shows whether the fixed
  // reading is gone.
  EXPECT_NE(ReadLocalClock().date.year, 1703);
}

TEST_F(ClockTest, TheSystemClockGivesTheLocalDate) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const LocalClock read = ReadLocalClock();
  // The two reads may straddle midnight; the date fields stay in range either way.
  EXPECT_GE(read.date.year, local.tm_year + 1900);
  EXPECT_TRUE(read.date.IsValid()) << IsoText(read.date);
  EXPECT_GE(WeekdayNumber(read.weekday), 1);
  EXPECT_LE(WeekdayNumber(read.weekday), 7);
  EXPECT_GE(read.hour, 0);
  EXPECT_LE(read.hour, 23);
  EXPECT_GE(read.minute, 0);
  EXPECT_LE(read.minute, 59);
  // Skipped if midnight fell between the reads. tm_mon and tm_wday count from 0, hence the + 1.
  if (read.date.day == local.tm_mday) {
    EXPECT_EQ(read.date.month, local.tm_mon + 1);
    EXPECT_EQ(WeekdayNumber(read.weekday), local.tm_wday + 1);
  }
}

}  // namespace
