#include "shell/opening_day.h"

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "calendar/date.h"

std::optional<calendar::CalendarCursor> CursorOfIsoDate(const QString& date) {
  const std::optional<calendar::Date> day = calendar::ParseIsoDate(date.toStdString());
  if (!day || !calendar::IsCalendarDate(*day)) return std::nullopt;
  calendar::LocalClock clock;
  clock.date = *day;
  clock.weekday = calendar::WeekdayOf(*day);
  return calendar::CursorFromClock(clock);
}
