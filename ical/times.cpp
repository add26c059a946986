/*
 * Builds, checks and compares libical time values. The zone pointer decides how a clock time is
 * read: without one it is a wall clock reading, with one a moment. RDATEs get their zone here,
 * from their own TZID or the start, before they can be compared as moments.
 */
#include "ical/times.h"

namespace ical {

bool IsWholeTime(const icaltimetype& time) {
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31) return false;
  return icaltime_is_date(time) || (time.hour >= 0 && time.hour <= 23 && time.minute >= 0 &&
                                    time.minute <= 59 && time.second >= 0 && time.second <= 60);
}

bool IsWholeValidTime(const icaltimetype& time) {
  return icaltime_is_valid_time(time) && IsWholeTime(time);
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
  // The clock fields stay at -1, which IsWholeTime accepts because it skips them for a date.
  icaltimetype time = icaltime_null_date();
  time.year = date.year;
  time.month = date.month;
  time.day = date.day;
  return time;
}

calendar::Date DateOf(const icaltimetype& time) {
  return calendar::Date{time.year, time.month, time.day};
}

bool HasZone(const icaltimetype& time) {
  return icaltime_is_utc(time) || time.zone != nullptr;
}

bool SameOccurrence(icaltimetype a, icaltimetype b) {
  if (icaltime_is_date(a) || icaltime_is_date(b)) return icaltime_compare_date_only(a, b) == 0;
  if (!HasZone(a) || !HasZone(b)) {
    // Clearing both copies stops icaltime_compare from converting to UTC. Floating 09:00 thus
    // matches 09:00 in any zone, though two such zoned times may differ from each other.
    a.zone = b.zone = nullptr;
    return icaltime_compare(a, b) == 0;
  }
  return icaltime_compare(a, b) == 0;
}

icaltimezone* ZoneOf(icalproperty* property, icalcomponent* component) {
  icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
  const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
  if (name == nullptr) return nullptr;
  // A VTIMEZONE sits in an enclosing component, so the search climbs through the parents.
  for (icalcomponent* c = component; c; c = icalcomponent_get_parent(c)) {
    if (icaltimezone* zone = icalcomponent_get_timezone(c, name)) return zone;
  }
  return icaltimezone_get_builtin_timezone(name);
}

std::string MomentText(icaltimetype time) {
  if (!icaltime_is_date(time) && HasZone(time)) {
    // 10:00 in a zone one hour ahead of UTC becomes 09:00 with a final Z, which a floating time
    // lacks.
    time = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
  }
  return icaltime_as_ical_string(time);
}

icaltimetype RdateTime(icalproperty* rdate, icalcomponent* component, const icaltimetype& start) {
  const icaldatetimeperiodtype value = icalproperty_get_rdate(rdate);
  // An RDATE holds either a time or a period; a null time means the period applies.
  icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
  if (icaltime_is_null_time(time)) return time;
  if (!icaltime_is_date(time) && !HasZone(time)) {
    const icaltimezone* own = ZoneOf(rdate, component);
    time.zone = own ? own : start.zone;
  }
  return time;
}

}  // namespace ical
