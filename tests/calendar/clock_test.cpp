#include "calendar/clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace calendar;

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearFixedClock(); }
};

TEST_F(ClockTest, AFixedClockIsReadBackUntilCleared) {
  LocalClock fixed;
  fixed.year = 1703;
  fixed.month = 1;
  fixed.day = 7;
  fixed.weekday = 6;
  fixed.hour = 23;
  fixed.minute = 59;
  SetFixedClock(fixed);
  const LocalClock read = ReadLocalClock();
  EXPECT_EQ(read.year, 1703);
  EXPECT_EQ(read.month, 1);
  EXPECT_EQ(read.day, 7);
  EXPECT_EQ(read.weekday, 6);
  EXPECT_EQ(read.hour, 23);
  EXPECT_EQ(read.minute, 59);

  ClearFixedClock();
  EXPECT_NE(ReadLocalClock().year, 1703);
}

TEST_F(ClockTest, TheSystemClockGivesTheLocalDate) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const LocalClock read = ReadLocalClock();
  // The two reads may straddle midnight; the date fields stay in range either way.
  EXPECT_GE(read.year, local.tm_year + 1900);
  EXPECT_GE(read.month, 1);
  EXPECT_LE(read.month, 12);
  EXPECT_GE(read.day, 1);
  EXPECT_LE(read.day, 31);
  EXPECT_GE(read.weekday, 0);
  EXPECT_LE(read.weekday, 6);
  EXPECT_GE(read.hour, 0);
  EXPECT_LE(read.hour, 23);
  EXPECT_GE(read.minute, 0);
  EXPECT_LE(read.minute, 59);
  if (read.day == local.tm_mday) {
    EXPECT_EQ(read.month, local.tm_mon + 1);
    EXPECT_EQ(read.weekday, local.tm_wday);
  }
}

}  // namespace
