#pragma once
#include <chrono>
#include <string>

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"

using namespace calendar;

// Dates from the real (Gregorian) calendar. Between 1 March 1901 and
// 28 February 2100 every fourth year is a leap year there too, so the
// program's weekdays must agree with these.
inline int GregorianWeekday(int year, int month, int day) {  // [0, 6], 0 = Sunday
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<int>(weekday{date}.c_encoding());
}

inline LocalClock ClockOn(int year, int month, int day) {
  LocalClock clock;
  clock.date = Date{year, month, day};
  clock.weekday = static_cast<Weekday>(GregorianWeekday(year, month, day) + 1);
  return clock;
}

// The cursor the program starts with when the clock shows this date.
inline CalendarCursor CursorOn(int year, int month, int day) {
  return CursorFromClock(ClockOn(year, month, day));
}

inline bool SameCursor(const CalendarCursor& a, const CalendarCursor& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.weekday == b.weekday &&
         a.daysInMonth == b.daysInMonth && a.firstCellOffset == b.firstCellOffset;
}

inline std::string Describe(const CalendarCursor& c) {
  return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
         " weekday " + std::to_string(c.weekday) + " days " + std::to_string(c.daysInMonth) +
         " offset " + std::to_string(c.firstCellOffset);
}
