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

// Days from 1 January of year 0 to (year, month, day) under these rules
// (year 0 and every fourth year after it leap). year >= 0, month [1, 12].
constexpr long long DayNumber(int year, int month, int day) {
  long long number = 365LL * year + (year + 3) / 4;
  for (int m = 1; m < month; ++m) number += DaysInMonth(year, m);
  return number + day - 1;
}

}  // namespace calendar
