/*
 * Turns a date or its ISO text into a cursor; the text, once parsed, takes the same path as a
 * Date.
 */
#include "calendar/opening_day.h"

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "calendar/date.h"

namespace calendar {

std::optional<CalendarCursor> CursorOfDate(const Date& date) {
  if (!IsCalendarDate(date)) return std::nullopt;
  LocalClock clock;
  clock.date = date;
  // Computed here because a default LocalClock says Sunday whatever its date.
  clock.weekday = WeekdayOf(date);
  return CursorFromClock(clock);
}

std::optional<CalendarCursor> CursorOfIsoDate(std::string_view date) {
  const std::optional<Date> day = ParseIsoDate(date);
  if (!day) return std::nullopt;
  return CursorOfDate(*day);
}

}  // namespace calendar
