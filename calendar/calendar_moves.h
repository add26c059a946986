#pragma once
#include "calendar/calendar_cursor.h"
#include "calendar/clock.h"

namespace calendar {

// A cursor for the clock's date, every field set.
CalendarCursor CursorFromClock(const LocalClock& clock);

// Sets day (clamped into [1, daysInMonth]) and the weekday that follows from firstCellOffset.
void SelectDayOfMonth(CalendarCursor& cursor, int day);

// Month and year moves. Each returns false and changes nothing when the move is
// refused (it would leave [kFirstYear, kLastYear]; MovePrevYear also at kPrevYearLimit
// or earlier). After a move the day is clamped to the new month's length and the
// weekday is that date's.
bool MovePrevMonth(CalendarCursor& cursor);
bool MoveNextMonth(CalendarCursor& cursor);
bool MovePrevYear(CalendarCursor& cursor);
bool MoveNextYear(CalendarCursor& cursor);

enum class DayMove { Refused, SameMonth, OtherMonth };

// One day back or forward. Crossing a month edge moves the month as above and
// selects its last (or first) day; Refused when that month move is refused.
DayMove MovePrevDay(CalendarCursor& cursor);
DayMove MoveNextDay(CalendarCursor& cursor);

}  // namespace calendar
