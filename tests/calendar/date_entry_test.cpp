/*
 * Runs typed text through ReadDateEntry together with the date a locale reader made of it, and
 * checks the result, the date and the message shown. ISO text takes precedence over the locale's
 * reading, and either kind of date must exist and lie in the years 1000 to 9999. The last test
 * covers how a two-digit year is completed.
 */
#include "calendar/date_entry.h"

#include <gtest/gtest.h>

namespace {

using namespace calendar;

struct EntryCase {
  const char* name;
  std::string typed;
  // Empty when the locale could make nothing of the text. It may also hold a day that does not
  // exist, such as 30 February, which ReadDateEntry must turn down itself.
  std::optional<Date> localeDate;  // what the locale read from typed
  DateEntryResult result;
  Date date;
  std::string message;
};

class DateEntryTable : public testing::TestWithParam<EntryCase> {};

TEST_P(DateEntryTable, ReadsTheTypedDate) {
  const EntryCase& c = GetParam();
  const DateEntry entry = ReadDateEntry(c.typed, c.localeDate, "12/17/2026");
  EXPECT_EQ(entry.result, c.result);
  // The date is compared for OutsideYears as well, since it is still delivered there; for NotADate
  // its content is left open.
  if (c.result != DateEntryResult::NotADate) {
    EXPECT_EQ(entry.date, c.date);
  }
  EXPECT_EQ(entry.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DateEntryTable,
    testing::Values(
        EntryCase{"Iso", "2026-12-17", std::nullopt, DateEntryResult::Show, {2026, 12, 17}, ""},
        EntryCase{"IsoWithBlanks", "  2026-12-17\t", std::nullopt, DateEntryResult::Show,
                  {2026, 12, 17}, ""},
        // The calendar's own leap day, which other calendars lack.
        EntryCase{"LeapDayOf1900", "1900-02-29", std::nullopt, DateEntryResult::Show,
                  {1900, 2, 29}, ""},
        EntryCase{"Locale", "12/17/2026", Date{2026, 12, 17}, DateEntryResult::Show,
                  {2026, 12, 17}, ""},
        // ISO wins over what a locale might make of the same digits.
        EntryCase{"IsoFirst", "2026-01-02", Date{2026, 2, 1}, DateEntryResult::Show,
                  {2026, 1, 2}, ""},
        EntryCase{"NoDay", "2026-02-30", std::nullopt, DateEntryResult::NotADate, {},
                  "\"2026-02-30\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        EntryCase{"Words", "next friday", std::nullopt, DateEntryResult::NotADate, {},
                  "\"next friday\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        EntryCase{"Empty", "", std::nullopt, DateEntryResult::NotADate, {},
                  "\"\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        EntryCase{"BadLocaleDate", "2/30/2026", Date{2026, 2, 30}, DateEntryResult::NotADate, {},
                  "\"2/30/2026\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        EntryCase{"BeforeTheYears", "0999-12-31", std::nullopt, DateEntryResult::OutsideYears,
                  {999, 12, 31},
                  "The calendar shows the years 1000 to 9999; 0999-12-31 is outside them."},
        EntryCase{"LocaleAfterTheYears", "1/1/10000", Date{10000, 1, 1},
                  DateEntryResult::OutsideYears, {10000, 1, 1},
                  "The calendar shows the years 1000 to 9999; 10000-01-01 is outside them."},
        EntryCase{"FirstDay", "1000-01-01", std::nullopt, DateEntryResult::Show, {1000, 1, 1}, ""},
        EntryCase{"LastDay", "9999-12-31", std::nullopt, DateEntryResult::Show, {9999, 12, 31},
                  ""}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// The window runs from 50 years back to 49 ahead, so each two-digit value has exactly one answer.
// For 2026 that is 1976 to 2075: 75 gives 2075, while 76 would be 50 ahead and so falls to 1976.
TEST(TwoDigitYear, IsTheYearNearestThisOne) {
  EXPECT_EQ(FullYearOfTwoDigits(26, 2026), 2026);
  EXPECT_EQ(FullYearOfTwoDigits(75, 2026), 2075);  // 49 ahead
  EXPECT_EQ(FullYearOfTwoDigits(76, 2026), 1976);  // 50 back
  EXPECT_EQ(FullYearOfTwoDigits(0, 2026), 2000);
  EXPECT_EQ(FullYearOfTwoDigits(99, 2026), 1999);
  EXPECT_EQ(FullYearOfTwoDigits(5, 1995), 2005);
  EXPECT_EQ(FullYearOfTwoDigits(45, 1995), 1945);  // 50 back
  EXPECT_EQ(FullYearOfTwoDigits(44, 1995), 2044);  // 49 ahead
}

}  // namespace
