/*
 * Converts between the program's dates and libical's times, and fills in or applies zones so that
 * occurrences can be compared.
 */
#include "exchange/ical_times.h"

namespace exchange {

bool IsWholeTime(const icaltimetype& time) {
  return time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 &&
         time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
         time.second >= 0 && time.second <= 60;
}

icaltimetype FloatingTime(const calendar::Date& date, int hour, int minute) {
  icaltimetype time = icaltime_null_time();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  time.hour = hour;
  time.minute = minute;
  return time;
}

icaltimetype DateValue(const calendar::Date& date) {
  // The null date is marked as a date, so the value is written without a clock time.
  icaltimetype time = icaltime_null_date();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
}

calendar::Date DateOf(const icaltimetype& time) {
  return calendar::Date{time.year, time.month, time.day};
}

// Dates and floating times name no fixed moment and stay as they are. 09:00 in a zone two hours
// ahead of UTC gives the same text as 07:00 UTC.
std::string MomentText(icaltimetype time) {
  if (!icaltime_is_date(time) && HasZone(time)) {
    time = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
  }
  return icaltime_as_ical_string(time);
}

icaltimetype RdateTime(icalproperty* rdate, icalcomponent* component, const icaltimetype& start) {
  const icaldatetimeperiodtype value = icalproperty_get_rdate(rdate);
  icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
  if (icaltime_is_null_time(time)) return time;
  if (!icaltime_is_date(time) && !HasZone(time)) {
    const icaltimezone* own = ZoneOf(rdate, component);
    // Only the zone is attached; the clock is not converted, so 09:30 stays 09:30.
    time.zone = own ? own : start.zone;
  }
  return time;
}

}  // namespace exchange
