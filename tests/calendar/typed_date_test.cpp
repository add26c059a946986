/*
 * Checks how a typed date is read: as ISO text first, otherwise as the date the locale made of it,
 * and then against the years the calendar shows. The outcome is a result, a date and a message
 * that is empty when the date can be shown. A second test covers the choice of century for
 * two-digit years.
 */
#include "calendar/typed_date.h"

#include <gtest/gtest.h>

namespace {

using namespace calendar;

struct TypedDateCase {
  const char* name;
  std::string typed;
  std::optional<Date> localeDate;  // what the locale read from typed
  TypedDateResult result;
  Date date;
  std::string message;
};

class TypedDateTable : public testing::TestWithParam<TypedDateCase> {};

TEST_P(TypedDateTable, ReadsTheTypedDate) {
  const TypedDateCase& c = GetParam();
  // The last argument is a sample date in the locale's own form; it is quoted in the message that
  // tells the user how to type one.
  const TypedDate entry = ReadTypedDate(c.typed, c.localeDate, "12/17/2026");
  EXPECT_EQ(entry.result, c.result);
  // Without a date there is nothing to compare, so the empty date in those cases is only a filler.
  // A date outside the years is still returned and checked.
  if (c.result != TypedDateResult::NotADate) {
    EXPECT_EQ(entry.date, c.date);
  }
  EXPECT_EQ(entry.message, c.message);
}

// The locale's date is not taken on trust: 2/30/2026 arrives as a filled-in date and is still
// refused, since 30 February does not exist. The year limits likewise apply to both ways in, to
// 0999-12-31 read as ISO and to 1/1/10000 read by the locale.
INSTANTIATE_TEST_SUITE_P(
    Entries, TypedDateTable,
    testing::Values(
        TypedDateCase{"Iso", "2026-12-17", std::nullopt, TypedDateResult::Show, {2026, 12, 17}, ""},
        TypedDateCase{"IsoWithBlanks", "  2026-12-17\t", std::nullopt, TypedDateResult::Show,
                  {2026, 12, 17}, ""},
        // The calendar's own leap day, which other calendars lack.
        TypedDateCase{"LeapDayOf1900", "1900-02-29", std::nullopt, TypedDateResult::Show,
                  {1900, 2, 29}, ""},
        TypedDateCase{"Locale", "12/17/2026", Date{2026, 12, 17}, TypedDateResult::Show,
                  {2026, 12, 17}, ""},
        // ISO wins over what a locale might make of the same digits.
        TypedDateCase{"IsoFirst", "2026-01-02", Date{2026, 2, 1}, TypedDateResult::Show,
                  {2026, 1, 2}, ""},
        TypedDateCase{"NoDay", "2026-02-30", std::nullopt, TypedDateResult::NotADate, {},
                  "\"2026-02-30\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        TypedDateCase{"Words", "next friday", std::nullopt, TypedDateResult::NotADate, {},
                  "\"next friday\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        TypedDateCase{"Empty", "", std::nullopt, TypedDateResult::NotADate, {},
                  "\"\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        TypedDateCase{"BadLocaleDate", "2/30/2026", Date{2026, 2, 30}, TypedDateResult::NotADate, {},
                  "\"2/30/2026\" is not a date. Type it as 12/17/2026 or as 2026-12-17."},
        TypedDateCase{"BeforeTheYears", "0999-12-31", std::nullopt, TypedDateResult::OutsideYears,
                  {999, 12, 31},
                  "The calendar shows the years 1000 to 9999; 0999-12-31 is outside them."},
        TypedDateCase{"LocaleAfterTheYears", "1/1/10000", Date{10000, 1, 1},
                  TypedDateResult::OutsideYears, {10000, 1, 1},
                  "The calendar shows the years 1000 to 9999; 10000-01-01 is outside them."},
        TypedDateCase{"FirstDay", "1000-01-01", std::nullopt, TypedDateResult::Show, {1000, 1, 1}, ""},
        TypedDateCase{"LastDay", "9999-12-31", std::nullopt, TypedDateResult::Show, {9999, 12, 31},
                  ""}),
    [](const testing::TestParamInfo<TypedDateCase>& info) { return info.param.name; });

// The result lies between 50 years back and 49 ahead, so each pair of digits has exactly one year.
// For 76 typed in 2026, 2076 would be 50 ahead, so the tie goes to 1976.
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
