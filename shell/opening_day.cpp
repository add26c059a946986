#include "shell/opening_day.h"

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "reminders/rules/local_time.h"

std::optional<calendar::CalendarCursor> CursorOfIsoDate(const QString& date) {
  reminders::Date day;
  if (!reminders::ParseIsoDate(date.toStdString(), day) || day.year < calendar::kFirstYear ||
      day.year > calendar::kLastYear) {
    return std::nullopt;
  }
  calendar::LocalClock clock;
  clock.year = day.year;
  clock.month = day.month;
  clock.day = day.day;
  clock.weekday = reminders::WeekdayOf(day) - 1;
  return calendar::CursorFromClock(clock);
}
