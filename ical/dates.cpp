#include "ical/dates.h"

namespace ical {

std::optional<icaltimetype> IcalDateOf(const calendar::Date& date) {
  if (!calendar::IsCalendarDate(date) || date.day > icaltime_days_in_month(date.month, date.year)) {
    return std::nullopt;
  }
  // Not icaltime_null_date(): its time of day is -1, which libical's
  // arithmetic takes for an hour before midnight.
  icaltimetype time = icaltime_null_time();
  time.is_date = 1;
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
}

std::optional<calendar::Date> CalendarDateOf(const icaltimetype& time) {
  const calendar::Date date{time.year, time.month, time.day};
  if (!calendar::IsCalendarDate(date)) return std::nullopt;
  return date;
}

int DaysBetween(const icaltimetype& a, const icaltimetype& b) {
  // Julian day numbers of the Gregorian dates.
  auto number = [](const icaltimetype& t) {
    const long y = t.year + 4800 - (14 - t.month) / 12;
    const long m = t.month + 12 * ((14 - t.month) / 12) - 3;
    return t.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  };
  return static_cast<int>(number(b) - number(a));
}

icaltimetype AddDays(icaltimetype time, int days) {
  icaltime_adjust(&time, days, 0, 0, 0);
  return time;
}

}  // namespace ical
