#include "calendar/calendar_moves.h"

#include <algorithm>

#include "calendar/calendar_rules.h"

namespace calendar {

namespace {

int FirstOfMonthNumber(int year, int month) {
  return static_cast<int>(DayNumber(year, month, 1));
}

// [0, 6]
int Mod7(int value) {
  return ((value % 7) + 7) % 7;
}

// Shows (year, month): the offset moves by the days between the two firsts, so
// it stays true to whatever weekday the clock gave the starting date.
bool MoveToMonth(CalendarCursor& cursor, int year, int month) {
  if (year < kFirstYear || year > kLastYear) return false;
  const int between =
      FirstOfMonthNumber(year, month) - FirstOfMonthNumber(cursor.year, cursor.month);
  cursor.firstCellOffset = static_cast<int16_t>(Mod7(cursor.firstCellOffset + between));
  cursor.year = static_cast<int16_t>(year);
  cursor.month = static_cast<int16_t>(month);
  cursor.daysInMonth = static_cast<int16_t>(DaysInMonth(year, month));
  // The old day may not exist in the new month; keep day and weekday a real date.
  SelectDayOfMonth(cursor, cursor.day);
  return true;
}

}  // namespace

CalendarCursor CursorFromClock(const LocalClock& clock) {
  CalendarCursor cursor;
  cursor.year = static_cast<int16_t>(clock.year);
  cursor.month = static_cast<int16_t>(clock.month);
  cursor.day = static_cast<int16_t>(clock.day);
  cursor.weekday = static_cast<int16_t>(clock.weekday + 1);
  cursor.daysInMonth = static_cast<int16_t>(DaysInMonth(clock.year, clock.month));
  cursor.firstCellOffset = static_cast<int16_t>(Mod7(clock.weekday - (clock.day - 1)));
  return cursor;
}

void SelectDayOfMonth(CalendarCursor& cursor, int day) {
  const int last = std::max<int>(1, cursor.daysInMonth);
  const int clamped = std::clamp(day, 1, last);
  cursor.day = static_cast<int16_t>(clamped);
  cursor.weekday = static_cast<int16_t>(Mod7(cursor.firstCellOffset + clamped - 1) + 1);
}

bool MovePrevMonth(CalendarCursor& cursor) {
  return cursor.month <= 1 ? MoveToMonth(cursor, cursor.year - 1, 12)
                           : MoveToMonth(cursor, cursor.year, cursor.month - 1);
}

bool MoveNextMonth(CalendarCursor& cursor) {
  return cursor.month >= 12 ? MoveToMonth(cursor, cursor.year + 1, 1)
                            : MoveToMonth(cursor, cursor.year, cursor.month + 1);
}

bool MovePrevYear(CalendarCursor& cursor) {
  if (cursor.year <= kPrevYearLimit) return false;
  return MoveToMonth(cursor, cursor.year - 1, cursor.month);
}

bool MoveNextYear(CalendarCursor& cursor) {
  return MoveToMonth(cursor, cursor.year + 1, cursor.month);
}

DayMove MovePrevDay(CalendarCursor& cursor) {
  if (cursor.day > 1) {
    SelectDayOfMonth(cursor, cursor.day - 1);
    return DayMove::SameMonth;
  }
  if (!MovePrevMonth(cursor)) return DayMove::Refused;
  SelectDayOfMonth(cursor, cursor.daysInMonth);
  return DayMove::OtherMonth;
}

DayMove MoveNextDay(CalendarCursor& cursor) {
  if (cursor.day < cursor.daysInMonth) {
    SelectDayOfMonth(cursor, cursor.day + 1);
    return DayMove::SameMonth;
  }
  if (!MoveNextMonth(cursor)) return DayMove::Refused;
  SelectDayOfMonth(cursor, 1);
  return DayMove::OtherMonth;
}

}  // namespace calendar
