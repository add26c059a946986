#pragma once
#include <cstdint>

#include "calendar/date.h"

namespace calendar {

// The displayed month and the selected day in it. Every field is 16 bits.
struct CalendarCursor {
  int16_t year = 1995;          // in full, kept within [kFirstYear, kLastYear]
  int16_t month = 1;            // [1, 12]
  int16_t day = 1;              // [1, daysInMonth]
  int16_t weekday = 1;          // [1, 7], 1 = Sunday
  int16_t daysInMonth = 31;     // [28, 31], length of (year, month)
  int16_t firstCellOffset = 0;  // [0, 6], weekday of the 1st counted from 0 = Sunday

  constexpr Date SelectedDate() const { return {year, month, day}; }
  constexpr YearMonth ShownMonth() const { return {year, month}; }
  constexpr Weekday SelectedWeekday() const { return WeekdayFromNumber(weekday); }
};

// The cursor and the flag that asks the next day listing to read the month's notes first.
struct CalendarState {
  CalendarCursor cursor;
  int16_t notesLoadPending = 0;
};

// Ctrl+PgUp stops here (month moves may still go below it).
inline constexpr int kPrevYearLimit = 1753;

}  // namespace calendar
