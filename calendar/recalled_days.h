#pragma once
#include <functional>
#include <string>

#include "calendar/date.h"

namespace calendar {

// "On this day": the days of earlier years that a day recalls, by this
// calendar's own leap rule (every fourth year).
//
// Each earlier year recalls its own day of the same day and month. 29
// February recalls only earlier 29 Februaries. 28 February of a year without
// a 29th also recalls the 29 February of each earlier leap year, so that a
// leap day's texts come back every year, not every fourth.

using RecalledDayVisit = std::function<void(const Date& recalled)>;

// Visits the recalled days of day, newest first, from day.year - 1 down to
// kFirstYear; in a year that has both, 29 February before 28 February. An
// invalid day recalls nothing.
void ForEachRecalledDay(const Date& day, const RecalledDayVisit& visit);

// How a line names a recalled day: its year, "2019", or, for a day of
// another day number than day's own (29 February recalled on 28 February),
// "2016, 29 February".
std::string RecalledDayLabel(const Date& recalled, const Date& day);

}  // namespace calendar
