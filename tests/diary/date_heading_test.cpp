/*
 * Compares whole heading strings, full and short, with their exact expected wording. A
 * parameterised table feeds chosen dates through both functions, among them months, days and
 * weekdays out of range. Plain loops then go through the days of a month and the months of a year,
 * so a wrong or shifted word shows up at its own value. The tests share no state and can run in
 * any order.
 */
#include "diary/date_heading.h"

#include <gtest/gtest.h>

using namespace diary;

namespace {

struct HeadingCase {
  // The weekday is a plain int so that a row can hold values outside 1 (Sunday) to 7 (Saturday).
  // They count modulo 7: 0 and 14 give Saturday like 7, and -1 gives Friday like 6.
  int year, month, day, weekday;
  const char* full;
  const char* shortHeading;
};

class DateHeadingTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(DateHeadingTest, FullAndShort) {
  const HeadingCase& c = GetParam();
  // The weekday is handed over beside the date and not worked out from it, so even month 13, day
  // 32 has one to show.
  EXPECT_EQ(FullDateHeading({c.year, c.month, c.day}, static_cast<calendar::Weekday>(c.weekday)),
            c.full);
  EXPECT_EQ(ShortDateHeading({c.year, c.month, c.day}), c.shortHeading);
}

// Month 0 has wording of its own, N/A with no comma or blank after it, so the year follows
// directly. Months 13, -1 and 40000 appear as numbers and keep the comma.
INSTANTIATE_TEST_SUITE_P(
    Headings, DateHeadingTest,
    ::testing::Values(
        HeadingCase{1995, 1, 5, 5, "Thursday, the Fifth day of Janurary, 1995",
                    "Fifth day of Janurary, 1995"},
        // Saturday is weekday 7, taken mod 7 like any other.
        HeadingCase{1994, 12, 31, 7, "Saturday, the Thirty First day of December, 1994",
                    "Thirty First day of December, 1994"},
        HeadingCase{1995, 9, 27, 4, "Wednesday, the Twenty Seventh day of September, 1995",
                    "Twenty Seventh day of September, 1995"},
        HeadingCase{1996, 2, 1, 1, "Sunday, the First day of February, 1996",
                    "First day of February, 1996"},
        HeadingCase{2003, 6, 2, 2, "Monday, the Second day of June, 2003",
                    "Second day of June, 2003"},
        HeadingCase{2010, 11, 30, 3, "Tuesday, the Thirtieth day of November, 2010",
                    "Thirtieth day of November, 2010"},
        HeadingCase{1000, 5, 12, 6, "Friday, the Twelfth day of May, 1000",
                    "Twelfth day of May, 1000"},
        HeadingCase{1995, 0, 23, 1, "Sunday, the Twenty Third day of N/A1995",
                    "Twenty Third day of N/A1995"},
        // Out of the tables' range: shown as numbers, never read past a table.
        HeadingCase{1995, 13, 32, 0, "Saturday, the 32 day of 13, 1995", "32 day of 13, 1995"},
        HeadingCase{1995, -1, 0, -1, "Friday, the 0 day of -1, 1995", "0 day of -1, 1995"},
        HeadingCase{1995, 40000, -5, 14, "Saturday, the -5 day of 40000, 1995",
                    "-5 day of 40000, 1995"}));

// The opening day's full heading for every day of a month, word for word:
// January 1995 began on a Sunday (weekday 1).
TEST(FullDateHeadingTest, EveryDayOfJanuary1995) {
  const char* expected[31] = {
      "Sunday, the First",           "Monday, the Second",         "Tuesday, the Third",
      "Wednesday, the Fourth",       "Thursday, the Fifth",        "Friday, the Sixth",
      "Saturday, the Seventh",       "Sunday, the Eighth",         "Monday, the Ninth",
      "Tuesday, the Tenth",          "Wednesday, the Eleventh",    "Thursday, the Twelfth",
      "Friday, the Thirteenth",      "Saturday, the Fourteenth",   "Sunday, the Fifteenth",
      "Monday, the Sixteenth",       "Tuesday, the Seventeenth",   "Wednesday, the Eighteenth",
      "Thursday, the Nineteenth",    "Friday, the Twentieth",      "Saturday, the Twenty First",
      "Sunday, the Twenty Second",   "Monday, the Twenty Third",   "Tuesday, the Twenty Fourth",
      "Wednesday, the Twenty Fifth", "Thursday, the Twenty Sixth", "Friday, the Twenty Seventh",
      "Saturday, the Twenty Eighth", "Sunday, the Twenty Ninth",   "Monday, the Thirtieth",
      "Tuesday, the Thirty First",
  };
  for (int day = 1; day <= 31; ++day) {
    // Counts 1 to 7 and starts again: day 7 gives 7 (Saturday), day 8 gives 1 (Sunday), day 31
    // gives 30 % 7 + 1 = 3 (Tuesday).
    const int weekday = (day - 1) % 7 + 1;
    EXPECT_EQ(FullDateHeading({1995, 1, day}, static_cast<calendar::Weekday>(weekday)),
              std::string(expected[day - 1]) + " day of Janurary, 1995")
        << "day " << day;
  }
}

// Built from the longest weekday, ordinal and month: "Wednesday," 10, " the " 5, "Twenty Seventh"
// 14, " day of " 8, "September, " 11 and the year 4 make 52.
TEST(DateHeadingLengthTest, LongestFourDigitHeadingHas52Characters) {
  EXPECT_EQ(FullDateHeading({1995, 9, 27}, calendar::Weekday::Wednesday).size(), 52u);
}

TEST(DateHeadingLengthTest, EveryDayHasItsOrdinalAndATrailingBlank) {
  const char* expected[] = {"First",        "Second",        "Third",          "Fourth",
                            "Fifth",        "Sixth",         "Seventh",        "Eighth",
                            "Ninth",        "Tenth",         "Eleventh",       "Twelfth",
                            "Thirteenth",   "Fourteenth",    "Fifteenth",      "Sixteenth",
                            "Seventeenth",  "Eighteenth",    "Nineteenth",     "Twentieth",
                            "Twenty First", "Twenty Second", "Twenty Third",   "Twenty Fourth",
                            "Twenty Fifth", "Twenty Sixth",  "Twenty Seventh", "Twenty Eighth",
                            "Twenty Ninth", "Thirtieth",     "Thirty First"};
  // The month stays March while the day varies, so a mismatch points at the ordinal or the blank
  // after it.
  for (int day = 1; day <= 31; ++day) {
    EXPECT_EQ(ShortDateHeading({1995, 3, day}),
              std::string(expected[day - 1]) + " day of March, 1995");
  }
  const char* months[] = {"Janurary", "February", "March",     "April",   "May",      "June",
                          "July",     "August",   "September", "October", "November", "December"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(ShortDateHeading({1995, month, 1}),
              std::string("First day of ") + months[month - 1] + ", 1995");
  }
}

}  // namespace
