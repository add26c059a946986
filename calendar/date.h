#pragma once
// No <compare> of its own: <optional> brings it, and window headers that
// begin with it (through the calendar cursor) stop Qt's moc.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_rules.h"
#include "calendar/weekday.h"

// The one date type of the program, under the calendar's own rules (every
// fourth year a leap year, centuries included), so every layer agrees with
// the month grid on which day a number names and which weekday it falls on.
namespace calendar {

struct YearMonth {
  int year = 0;   // in full
  int month = 0;  // [1, 12] when valid

  friend constexpr auto operator<=>(const YearMonth&, const YearMonth&) = default;

  constexpr bool IsValid() const { return month >= 1 && month <= 12; }
  // [28, 31]; 0 when not valid.
  constexpr int Days() const {
    constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!IsValid()) return 0;
    return (month == 2 && IsLeapYear(year)) ? 29 : kLengths[month - 1];
  }
  constexpr YearMonth Next() const { return month >= 12 ? YearMonth{year + 1, 1} : YearMonth{year, month + 1}; }
  constexpr YearMonth Previous() const {
    return month <= 1 ? YearMonth{year - 1, 12} : YearMonth{year, month - 1};
  }
};

struct Date {
  int year = 0;   // in full
  int month = 0;  // [1, 12] when valid
  int day = 0;    // [1, days of the month] when valid

  friend constexpr auto operator<=>(const Date&, const Date&) = default;

  constexpr YearMonth Month() const { return {year, month}; }
  // A day of its month; any year, even one the window never shows.
  constexpr bool IsValid() const { return day >= 1 && day <= Month().Days(); }
};

constexpr bool IsCalendarYear(int year) {
  return year >= kFirstYear && year <= kLastYear;
}

// A valid date of the years the window shows and the files are named for.
constexpr bool IsCalendarDate(const Date& date) {
  return IsCalendarYear(date.year) && date.IsValid();
}

namespace date_detail {
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace date_detail

// Days from 1 January of year 0 (day 0); earlier dates are negative. For a
// valid date; four years are 1461 days, the leap year first among them.
constexpr int64_t DayNumber(const Date& date) {
  const int64_t cycles = date_detail::FloorDiv(date.year, 4);
  const int64_t yearOfCycle = date.year - cycles * 4;                          // [0, 3]
  int64_t number = cycles * 1461 + (yearOfCycle == 0 ? 0 : 366 + (yearOfCycle - 1) * 365);
  for (int m = 1; m < date.month; ++m) number += YearMonth{date.year, m}.Days();
  return number + date.day - 1;
}

constexpr Date DateOfDayNumber(int64_t dayNumber) {
  const int64_t cycles = date_detail::FloorDiv(dayNumber, 1461);
  const int64_t ofCycle = dayNumber - cycles * 1461;                             // [0, 1460]
  const int64_t yearOfCycle = ofCycle < 366 ? 0 : 1 + (ofCycle - 366) / 365;     // [0, 3]
  int64_t rest = ofCycle < 366 ? ofCycle : (ofCycle - 366) % 365;                // [0, 365]
  Date date{static_cast<int>(cycles * 4 + yearOfCycle), 1, 1};
  while (rest >= date.Month().Days()) {
    rest -= date.Month().Days();
    ++date.month;
  }
  date.day = static_cast<int>(rest) + 1;
  return date;
}

constexpr Date AddDays(const Date& date, int64_t days) {
  return DateOfDayNumber(DayNumber(date) + days);
}

constexpr Weekday WeekdayOf(const Date& date) {
  // 1 January 2000 was a Saturday.
  return WeekdayPlus(Weekday::Saturday, DayNumber(date) - DayNumber(Date{2000, 1, 1}));
}

// "2026-12-17": the year in four digits, month and day in two.
std::string IsoText(const Date& date);
// "2026-12": as the export's periods and the print's month name a month.
std::string IsoText(const YearMonth& month);

// Reads exactly "YYYY-MM-DD" naming a valid date; nullopt for anything else
// ("2026-2-30", "17.12.2026", blanks around it).
std::optional<Date> ParseIsoDate(std::string_view text);
// Reads exactly "YYYY-MM".
std::optional<YearMonth> ParseIsoMonth(std::string_view text);

}  // namespace calendar
