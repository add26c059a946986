#pragma once
#include <libical/ical.h>

namespace ical {

// Times of a file as the calendar files them: in the local time zone, as the
// C library reads it (TZ, else the system's setting), the same reading the
// program's clock takes today and the time of day from.
class LocalZone {
 public:
  // Takes the zone as it is set now (tzset), so a changed TZ counts.
  LocalZone();

  // A time with a zone (UTC, or a TZID the file or libical knows) converted
  // to the local wall clock, without a zone; a floating time and a date stay
  // as they are.
  icaltimetype ToLocal(icaltimetype time) const;

  // A local time in the zone of `like` (its zone, or floating as it is):
  // where a rule's walk may start to reach a local day.
  icaltimetype FromLocal(icaltimetype local, icaltimetype like) const;
};

}  // namespace ical
