#pragma once
#include <libical/ical.h>

#include <string>

#include "calendar/date.h"
#include "notes/events_dates.h"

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

// Zones and occurrences as the events file compares them.
using notes::HasZone;
using notes::SameOccurrence;
using notes::ZoneOf;

// The occurrence as a moment, for telling two ways of writing it apart:
// zoned times in UTC.
std::string MomentText(icaltimetype time);

// An RDATE's time (or its period's start), in its own TZID's zone, else in
// the zone of start; a null time when it has none.
icaltimetype RdateTime(icalproperty* rdate, icalcomponent* component, const icaltimetype& start);

}  // namespace exchange
