#pragma once
#include <libical/ical.h>

#include <string>

#include "calendar/date.h"

// libical's times as the program reads and writes them: whole, floating,
// whole-day and zoned.
namespace ical {

// A time of a real clock on a day of a real month: month [1, 12], day
// [1, 31] and, unless it is a date, hour [0, 23], minute [0, 59] and second
// [0, 60]. libical takes some garbled times as they come ("T 93000" as hour
// 93), and leaves a date's clock unset (-1). Not asked here: whether the day
// is one of its month (a zoned time comes right once converted, so callers
// ask the calendar of the local day) nor the year (the program's years, or
// libical's own icaltime_is_valid_time, which stops at 3000): each caller
// adds what it needs.
bool IsWholeTime(const icaltimetype& time);

// A whole time that libical's own check (icaltime_is_valid_time: years 0 to
// 3000) takes too: a start as the import and the sync read it.
bool IsWholeValidTime(const icaltimetype& time);

// A floating time (no zone) of the day and clock, and a date value of the day.
icaltimetype FloatingTime(const calendar::Date& date, int hour, int minute);
icaltimetype DateValue(const calendar::Date& date);

// The time's year, month and day, as it is written (no zone applied).
calendar::Date DateOf(const icaltimetype& time);

// In UTC or a zone, as against floating. Whether it is a date is not asked:
// callers that take a date's zone as none say so.
bool HasZone(const icaltimetype& time);

// Two ways of writing one occurrence name the same moment: a date against
// anything by its day; a floating time against any other as wall clocks;
// zoned times (UTC, a TZID) as moments.
bool SameOccurrence(icaltimetype a, icaltimetype b);

// The zone a property's own TZID names (libical leaves an RDATE's time
// without it): the file's VTIMEZONE, else one libical knows by that name;
// null for none.
icaltimezone* ZoneOf(icalproperty* property, icalcomponent* component);

// The occurrence as a moment, for telling two ways of writing it apart:
// zoned times in UTC.
std::string MomentText(icaltimetype time);

// An RDATE's time (or its period's start), in its own TZID's zone, else in
// the zone of start; a null time when it has none.
icaltimetype RdateTime(icalproperty* rdate, icalcomponent* component, const icaltimetype& start);

}  // namespace ical
