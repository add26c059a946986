#pragma once
#include "ical/owners.h"

namespace ical {

// A file's VTIMEZONE may describe its zone only from some date on (a feed's
// Europe/Berlin from October 2018 while its events go back to 2016); before
// its first observance libical would take that one's TZOFFSETFROM for every
// earlier time. When its TZID names a zone of the system's zone data (an
// IANA name in the zoneinfo), the system's observances before the file's
// first one are added, each ending where the file's begin, so earlier times
// get the zone's real offsets and the times the file covers keep its own.
// A definition that reaches back to 1970, and anything else, is left as it is.
void FillZoneHistory(icalcomponent* vtimezone);

}  // namespace ical
