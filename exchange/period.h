#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace exchange {

// A day as the calendar names it: year in full, month [1, 12], day [1, 31].
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// The days from `from` to `to`, both included.
struct Period {
  Date from;
  Date to;
  bool Contains(const Date& date) const { return from <= date && date <= to; }
};

// "2026-12-17" for a date of the calendar's years (1000 to 9999); nullopt
// for anything else, such as "2026-2-30" or "17.12.2026".
std::optional<Date> ReadDate(std::string_view text);

// "2026-12-17".
std::string DateText(const Date& date);

// The import's period when none is given: one year back to two years ahead of
// today (the same day of the month, or the month's last day).
Period DefaultImportPeriod(const Date& today);

// Today as the program's clock reads it (tests fix it).
Date Today();

// True for a day the calendar has: a year of 1000 to 9999, and a day of its month.
bool IsCalendarDate(const Date& date);

}  // namespace exchange
