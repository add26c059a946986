#pragma once

namespace calendar {

// Calendar rules of the program: every fourth year is a leap year, century
// years included (1800, 1900 and 2100 are leap years).
constexpr bool IsLeapYear(int year) {
  return year % 4 == 0;
}

// Moves never leave these years: the moon lookup needs a year >= 0 and the
// notes file names assume four digits.
inline constexpr int kFirstYear = 1000;
inline constexpr int kLastYear = 9999;

}  // namespace calendar
