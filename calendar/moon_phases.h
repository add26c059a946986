#pragma once
#include "calendar/date.h"
#include "calendar/moon_phase_table.h"

namespace calendar {

// Phase of a date; 0 for a year below 0 or a month or day outside the table
// (which has the days 1 to 31 of every month).
MoonPhase PhaseOfDay(const Date& date);

}  // namespace calendar
