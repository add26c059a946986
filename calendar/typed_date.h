#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"

// Select, Go to Date: the date a person typed, and whether the calendar can show it.
namespace calendar {

enum class TypedDateResult {
  Show,          // date is a day of the calendar's years
  NotADate,      // neither form reads as a date
  OutsideYears,  // a date, but outside [kFirstYear, kLastYear]
};

struct TypedDate {
  TypedDateResult result = TypedDateResult::NotADate;
  Date date;            // Show and OutsideYears: the date read
  std::string message;  // NotADate and OutsideYears: what to tell the user
};

// Reads typed (blanks around it do not count) as an ISO date ("2026-12-17")
// first; else takes localeDate, the date the user's locale reads from the same
// text (the window knows the locale; nothing when it reads none). example is
// how the locale writes a date, for the message. Years outside the
// calendar's are told, never shown.
TypedDate ReadTypedDate(std::string_view typed, const std::optional<Date>& localeDate,
                        std::string_view example);

// The year a two-digit year [0, 99] names: the one nearest thisYear, from 50
// years before it to 49 after ("26" in 2026 is 2026, "80" is 1980).
int FullYearOfTwoDigits(int twoDigits, int thisYear);

}  // namespace calendar
