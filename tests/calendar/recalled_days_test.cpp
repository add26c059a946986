/*
 * Checks which earlier days are recalled for a given day, in what order, and how each is labelled.
 * ForEachRecalledDay hands the days to a callback, newest first, and the tests collect or count
 * them there.
 */
#include "calendar/recalled_days.h"

#include <gtest/gtest.h>

#include <vector>

using namespace calendar;

namespace {

// The first few recalled days of day, newest first.
std::vector<std::string> FirstRecalled(const Date& day, std::size_t count) {
  std::vector<std::string> days;
  ForEachRecalledDay(day, [&](const Date& recalled) {
    // The callback has no way to stop the walk, so days beyond count are simply ignored.
    if (days.size() < count) days.push_back(IsoText(recalled));
  });
  return days;
}

TEST(RecalledDays, FollowTheCalendarsOwnLeapRule) {
  struct Case {
    const char* what;
    Date day;
    std::vector<std::string> first;
  };
  const Case cases[] = {
      {"a plain day, each earlier year", {2027, 1, 5}, {"2026-01-05", "2025-01-05", "2024-01-05"}},
      {"29 February, only earlier leap days", {2028, 2, 29}, {"2024-02-29", "2020-02-29"}},
      {"28 February without a 29th, the leap day too",
       {2027, 2, 28},
       {"2026-02-28", "2025-02-28", "2024-02-29", "2024-02-28"}},
      {"28 February of a leap year, its own day only",
       {2028, 2, 28},
       {"2027-02-28", "2026-02-28", "2025-02-28", "2024-02-28"}},
      // Every fourth year, centuries too: 2100 has a 29 February here.
      {"a century's leap day", {2101, 2, 28}, {"2100-02-29", "2100-02-28", "2099-02-28"}},
      {"28 February of 2100, a leap year here: its own day only",
       {2100, 2, 28},
       {"2099-02-28", "2098-02-28", "2097-02-28", "2096-02-28"}},
      {"1 March stays itself", {2025, 3, 1}, {"2024-03-01", "2023-03-01"}},
      {"31st only in months that have one", {2027, 3, 31}, {"2026-03-31", "2025-03-31"}},
      {"the first year of the calendar has none before it", {kFirstYear, 6, 1}, {}},
      {"the year after it recalls it", {kFirstYear + 1, 6, 1}, {"1000-06-01"}},
      {"no such day", {2027, 2, 30}, {}},
  };
  for (const Case& c : cases) {
    // Asks for as many days as the case lists, which checks the beginning of the walk. For an
    // empty list it asks for one, because asking for none would pass even if a day were recalled.
    EXPECT_EQ(FirstRecalled(c.day, c.first.size() + (c.first.empty() ? 1 : 0)), c.first) << c.what;
  }
}

TEST(RecalledDays, ReachBackToTheFirstYearNewestFirst) {
  int count = 0;
  Date last{};
  ForEachRecalledDay({2027, 1, 5}, [&](const Date& recalled) {
    if (count > 0) {
      // Strictly earlier, so a repeated day fails as well as a wrong order.
      EXPECT_LT(recalled, last);
    }
    last = recalled;
    ++count;
  });
  // 5 January exists in each year, so there is one day for each year from 2026 back to 1000: 2027
  // - 1000 = 1027.
  EXPECT_EQ(count, 2027 - kFirstYear);
  EXPECT_EQ(last, (Date{kFirstYear, 1, 5}));
}

// The year alone is enough when month and day match today's; the day is added only for a leap day
// recalled on 28 February.
TEST(RecalledDays, LabelNamesTheYearAndAnOtherDay) {
  EXPECT_EQ(RecalledDayLabel({2019, 1, 5}, {2027, 1, 5}), "2019");
  EXPECT_EQ(RecalledDayLabel({2024, 2, 29}, {2027, 2, 28}), "2024, 29 February");
  EXPECT_EQ(RecalledDayLabel({2024, 2, 28}, {2027, 2, 28}), "2024");
}

}  // namespace
