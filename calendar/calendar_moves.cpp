/*
 * Sets a cursor from the clock and moves it by day, month or year. Month and year moves meet in
 * MoveToMonth; day moves stay within the month until its edge, then make a month move and pick the
 * day. Later weekdays are worked out from firstCellOffset, which is carried from month to month,
 * so it has to change together with the shown month.
 */
#include "calendar/calendar_moves.h"

#include <algorithm>

#include "calendar/date.h"

namespace calendar {

namespace {

int FirstOfMonthNumber(const YearMonth& month) {
  return static_cast<int>(DayNumber(Date{month.year, month.month, 1}));
}

// Shows month: the offset moves by the days between the two firsts, so it
// stays true to whatever weekday the clock gave the starting date.
bool MoveToMonth(CalendarCursor& cursor, const YearMonth& month) {
  if (month.year < kFirstYear || month.year > kLastYear) return false;
  // Taken while the cursor still shows the old month. From January to February it is 31, three
  // days past four weeks, so a 1st on Sunday leads to one on Wednesday, offset 3; going back it is
  // negative.
  const int between = FirstOfMonthNumber(month) - FirstOfMonthNumber(cursor.ShownMonth());
  const Weekday first = WeekdayOfDay(cursor.firstCellOffset, 1);
  cursor.firstCellOffset = static_cast<int16_t>(FirstCellOffsetOf(WeekdayPlus(first, between)));
  cursor.year = static_cast<int16_t>(month.year);
  cursor.month = static_cast<int16_t>(month.month);
  cursor.daysInMonth = static_cast<int16_t>(month.Days());
  // The old day may not exist in the new month; keep day and weekday a real date.
  SelectDayOfMonth(cursor, cursor.day);
  return true;
}

}  // namespace

CalendarCursor CursorFromClock(const LocalClock& clock) {
  CalendarCursor cursor;
  const Date& date = clock.date;
  cursor.year = static_cast<int16_t>(date.year);
  cursor.month = static_cast<int16_t>(date.month);
  cursor.day = static_cast<int16_t>(date.day);
  cursor.weekday = static_cast<int16_t>(WeekdayNumber(clock.weekday));
  cursor.daysInMonth = static_cast<int16_t>(date.Month().Days());
  // Thursday the 17th goes back 16 days, two weeks and two days, to a 1st on Tuesday: offset 2.
  const Weekday first = WeekdayPlus(clock.weekday, -(date.day - 1));
  cursor.firstCellOffset = static_cast<int16_t>(FirstCellOffsetOf(first));
  return cursor;
}

void SelectDayOfMonth(CalendarCursor& cursor, int day) {
  // std::clamp needs a low bound not above the high one, so a daysInMonth below 1 counts as 1.
  const int last = std::max<int>(1, cursor.daysInMonth);
  const int clamped = std::clamp(day, 1, last);
  cursor.day = static_cast<int16_t>(clamped);
  cursor.weekday =
      static_cast<int16_t>(WeekdayNumber(WeekdayOfDay(cursor.firstCellOffset, clamped)));
}

bool MovePrevMonth(CalendarCursor& cursor) {
  return MoveToMonth(cursor, cursor.ShownMonth().Previous());
}

bool MoveNextMonth(CalendarCursor& cursor) {
  return MoveToMonth(cursor, cursor.ShownMonth().Next());
}

bool MovePrevYear(CalendarCursor& cursor) {
  if (cursor.year <= kPrevYearLimit) return false;
  return MoveToMonth(cursor, YearMonth{cursor.year - 1, cursor.month});
}

bool MoveNextYear(CalendarCursor& cursor) {
  return MoveToMonth(cursor, YearMonth{cursor.year + 1, cursor.month});
}

DayMove MovePrevDay(CalendarCursor& cursor) {
  if (cursor.day > 1) {
    SelectDayOfMonth(cursor, cursor.day - 1);
    return DayMove::SameMonth;
  }
  if (!MovePrevMonth(cursor)) return DayMove::Refused;
  // daysInMonth is the new month's by now: from 1 March this picks 28 or 29 February.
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
