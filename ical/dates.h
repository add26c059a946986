#pragma once
#include <libical/ical.h>

#include <optional>

#include "calendar/date.h"

// Between the program's dates and libical's. libical counts in the
// Gregorian calendar, where 1900 and 2100 have no 29 February; this
// program's calendar has a leap day every fourth year. A day is the same day
// in both when its year, month and day are the same: a rule is expanded as
// libical reads it, and its dates are shown under the same names. So a
// repeat never falls on a 29 February that only this calendar has, and
// there (before March 1900, after February 2100) the two calendars' weekdays
// of one name differ: a weekly rule keeps libical's weekday. libical also
// walks no rule past the year 2582: a repeat ends there, though a note
// without one may lie on any day up to 9999.
namespace ical {

// The date as a libical DATE value; nullopt for a day libical's calendar
// does not have (29 February 1900, 2100...) and outside the years 1000-9999.
std::optional<icaltimetype> IcalDateOf(const calendar::Date& date);

// The date a libical time names (its year, month and day, as it is, in its
// own zone); nullopt outside the program's years.
std::optional<calendar::Date> CalendarDateOf(const icaltimetype& time);

// Days from a to b (negative when b is earlier), in libical's calendar.
int DaysBetween(const icaltimetype& a, const icaltimetype& b);

// The time days later (earlier when negative), at the same time of day.
icaltimetype AddDays(icaltimetype time, int days);

}  // namespace ical
