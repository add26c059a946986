// Local seconds: the reminders' own count of wall-clock time, on the
// calendar's day numbers (the day numbers themselves are tested with the date).
#include "reminders/rules/local_time.h"

#include <gtest/gtest.h>

#include "tests/support/date_printing.h"

namespace {

using calendar::Date;

struct SecondsCase {
  Date date;
  int hour, minute, second;
  Date dateBack;  // the date the seconds fall on
};

class LocalSecondsTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(LocalSecondsTest, FallOnTheirOwnDay) {
  const SecondsCase& c = GetParam();
  const int64_t seconds = reminders::LocalSeconds(c.date, c.hour, c.minute, c.second);
  EXPECT_EQ(reminders::DateOfLocalSeconds(seconds), c.dateBack);
  EXPECT_EQ(seconds - calendar::DayNumber(c.dateBack) * reminders::kSecondsPerDay,
            ((c.hour * 60 + c.minute) * 60 + c.second + reminders::kSecondsPerDay) %
                reminders::kSecondsPerDay);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalSecondsTest,
    ::testing::Values(SecondsCase{{2024, 5, 6}, 9, 30, 0, {2024, 5, 6}},
                      SecondsCase{{2024, 5, 6}, 0, 0, 0, {2024, 5, 6}},
                      SecondsCase{{2024, 5, 6}, 23, 59, 59, {2024, 5, 6}},
                      // A second before midnight is the day before, before year 0 too.
                      SecondsCase{{2024, 3, 1}, 0, 0, -1, {2024, 2, 29}},
                      SecondsCase{{2100, 3, 1}, 0, 0, -1, {2100, 2, 29}},
                      SecondsCase{{0, 1, 1}, 0, 0, -1, {-1, 12, 31}},
                      SecondsCase{{2024, 12, 31}, 24, 0, 0, {2025, 1, 1}}));

TEST(LocalSecondsTest, OrderFollowsTheClockAcrossDays) {
  EXPECT_LT(reminders::LocalSeconds({2024, 12, 31}, 23, 59),
            reminders::LocalSeconds({2025, 1, 1}, 0, 0));
  EXPECT_EQ(
      reminders::LocalSeconds({2025, 1, 1}, 0, 0) - reminders::LocalSeconds({2024, 12, 31}, 23, 59),
      60);
}

}  // namespace
