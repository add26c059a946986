#pragma once
#include <libical/ical.h>

namespace exchange {

// Times of a file as the calendar files them: in the local time zone.
class LocalZone {
 public:
  // The system's zone (TZ, else the system setting), as Qt names it.
  LocalZone();

  // A time with a zone (UTC, or a TZID the file or the system knows)
  // converted to local time; a floating time and a date stay as they are.
  icaltimetype ToLocal(icaltimetype time) const;

  // A local time in the zone of `like` (its zone, or floating as it is):
  // where a rule's walk may start to reach a local day.
  icaltimetype FromLocal(icaltimetype local, icaltimetype like) const;

 private:
  icaltimezone* zone_ = nullptr;  // libical's zone of the system's name; null when it has none
};

}  // namespace exchange
