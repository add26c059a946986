#pragma once
#include "calendar/moon_phase_table.h"

namespace calendar {

// Phase of a date; 0 for a year below 0 or a month or day outside the table.
MoonPhase PhaseOfDay(int year, int month, int day);

}  // namespace calendar
