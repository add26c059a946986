#pragma once
#include <libical/ical.h>

#include <string>

#include "calendar/date.h"

// libical's times as the import reads them.
namespace exchange {

// A time of real day and clock: libical takes some garbled times as they
// come ("T 93000" as hour 93).
bool IsWholeTime(const icaltimetype& time);

// A floating time (no zone) of the day and clock, and a date value of the day.
icaltimetype FloatingTime(const calendar::Date& date, int hour, int minute);
icaltimetype DateValue(const calendar::Date& date);

// The time's year, month and day, as it is written (no zone applied).
calendar::Date DateOf(const icaltimetype& time);

// In UTC or a zone, not floating and no date.
bool HasZone(const icaltimetype& time);

// Two ways of writing one occurrence name the same moment: a date against
// anything by its day; a floating time against any other as wall clocks;
// zoned times (UTC, a TZID) as moments.
bool SameOccurrence(icaltimetype a, icaltimetype b);

// The occurrence as a moment, for telling two ways of writing it apart:
// zoned times in UTC.
std::string MomentText(icaltimetype time);

// The zone a property's own TZID names: the file's VTIMEZONE, else one
// libical knows by that name; null for none.
icaltimezone* ZoneOf(icalproperty* property, icalcomponent* component);

// An RDATE's time (or its period's start), in its own TZID's zone, else in
// the zone of start; a null time when it has none.
icaltimetype RdateTime(icalproperty* rdate, icalcomponent* component, const icaltimetype& start);

}  // namespace exchange
