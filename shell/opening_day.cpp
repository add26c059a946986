/*
 * Turns a date, or its ISO text, into a calendar cursor by way of a clock set to that day.
 */
#include "shell/opening_day.h"

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "calendar/date.h"

std::optional<calendar::CalendarCursor> CursorOfDate(const calendar::Date& date) {
  // Checked first, so the weekday is worked out only for dates the calendar can show.
  if (!calendar::IsCalendarDate(date)) return std::nullopt;
  calendar::LocalClock clock;
  clock.date = date;
  clock.weekday = calendar::WeekdayOf(date);
  return calendar::CursorFromClock(clock);
}

std::optional<calendar::CalendarCursor> CursorOfIsoDate(const QString& date) {
  const std::optional<calendar::Date> day = calendar::ParseIsoDate(date.toStdString());
  if (!day) return std::nullopt;
  return CursorOfDate(*day);
}
