#pragma once
#include <cstdint>

#include "calendar/date_words.h"

// The weekday and its two encodings, each converted by name only here:
//  - its number, 1 = Sunday to 7 = Saturday: the cursor's `weekday`, and
//    libical's (icaltime_day_of_week, icalrecurrencetype_weekday);
//  - days since Sunday, 0 to 6: C's tm_wday, a grid column, and the
//    cursor's `firstCellOffset` (the first's weekday, equally the blank
//    cells before day 1).
// Every conversion into a weekday takes any integer modulo 7, and every
// conversion out of one gives a value in range, so no value ever indexes
// past a table.
namespace calendar {

enum class Weekday : int { Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

namespace weekday_detail {
constexpr int Mod7(int64_t value) {
  return static_cast<int>(((value % 7) + 7) % 7);
}
}  // namespace weekday_detail

// [1, 7], 1 = Sunday.
constexpr int WeekdayNumber(Weekday weekday) {
  return weekday_detail::Mod7(static_cast<int>(weekday) - 1) + 1;
}

// [0, 6], 0 = Sunday.
constexpr int DaysSinceSunday(Weekday weekday) {
  return weekday_detail::Mod7(static_cast<int>(weekday) - 1);
}

// From a number 1 = Sunday to 7 = Saturday; 0 is Saturday and 8 Sunday.
constexpr Weekday WeekdayFromNumber(int64_t number) {
  return static_cast<Weekday>(weekday_detail::Mod7(number - 1) + 1);
}

// From days since Sunday, 0 = Sunday to 6 = Saturday; -1 is Saturday, 7 Sunday.
constexpr Weekday WeekdayFromDaysSinceSunday(int64_t days) {
  return static_cast<Weekday>(weekday_detail::Mod7(days) + 1);
}

// days later (earlier when negative).
constexpr Weekday WeekdayPlus(Weekday weekday, int64_t days) {
  return WeekdayFromDaysSinceSunday(DaysSinceSunday(weekday) + days);
}

// "Sunday" .. "Saturday".
constexpr const char* WeekdayName(Weekday weekday) {
  return kWeekdayNames[DaysSinceSunday(weekday)];
}

// The month grid: a month whose first falls on `first` has firstCellOffset
// blank cells before day 1, and column 0 is Sunday.
constexpr int FirstCellOffsetOf(Weekday first) {
  return DaysSinceSunday(first);
}
constexpr Weekday WeekdayOfColumn(int column) {
  return WeekdayFromDaysSinceSunday(column);
}
// Day [1, 31] of the month with that offset.
constexpr Weekday WeekdayOfDay(int firstCellOffset, int day) {
  return WeekdayFromDaysSinceSunday(static_cast<int64_t>(firstCellOffset) + day - 1);
}

}  // namespace calendar
