#pragma once

namespace calendar {

// Calendar rules of the program: every fourth year is a leap year, century
// years included (1800, 1900 and 2100 are leap years).
constexpr bool IsLeapYear(int year) {
  return year % 4 == 0;
}

// Length of month [1, 12] of year; 0 for a month outside 1..12.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return (month == 2 && IsLeapYear(year)) ? 29 : kLengths[month - 1];
}

}  // namespace calendar
