#include "ical/local_time.h"

#include <time.h>

#include "ical/times.h"

namespace ical {

namespace {

struct tm TmOf(const icaltimetype& time) {
  struct tm fields {};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  return fields;
}

icaltimetype TimeOf(const struct tm& fields) {
  icaltimetype time = icaltime_null_time();
  time.year = fields.tm_year + 1900;
  time.month = fields.tm_mon + 1;
  time.day = fields.tm_mday;
  time.hour = fields.tm_hour;
  time.minute = fields.tm_min;
  time.second = fields.tm_sec;
  return time;
}

// A zoned time as the local clock reads it, through UTC. The day number
// comes from timegm, not from libical's icaltime_as_timet, which is a day
// off before 1900.
bool LocalOf(const icaltimetype& zoned, icaltimetype& local) {
  struct tm utc = TmOf(icaltime_convert_to_zone(zoned, icaltimezone_get_utc_timezone()));
  const time_t moment = timegm(&utc);
  struct tm wall {};
  if (localtime_r(&moment, &wall) == nullptr) return false;
  local = TimeOf(wall);
  return true;
}

}  // namespace

LocalZone::LocalZone() {
  tzset();
}

icaltimetype LocalZone::ToLocal(icaltimetype time) const {
  if (icaltime_is_date(time) || !HasZone(time)) return time;
  icaltimetype local;
  return LocalOf(time, local) ? local : time;
}

icaltimetype LocalZone::FromLocal(icaltimetype local, icaltimetype like) const {
  if (icaltime_is_date(like) || !HasZone(like)) return local;
  struct tm wall = TmOf(local);
  wall.tm_isdst = -1;  // summer time or not, as the zone has it on that day
  const time_t moment = mktime(&wall);
  struct tm utcFields {};
  if (gmtime_r(&moment, &utcFields) == nullptr) return local;
  icaltimetype utc = TimeOf(utcFields);
  utc.zone = icaltimezone_get_utc_timezone();
  const icaltimezone* target = like.zone != nullptr ? like.zone : icaltimezone_get_utc_timezone();
  return icaltime_convert_to_zone(utc, const_cast<icaltimezone*>(target));
}

}  // namespace ical
