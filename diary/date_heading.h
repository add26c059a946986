#pragma once
#include <string>

#include "calendar/date.h"

namespace diary {

// "Thursday, the Fifth day of Janurary, 1995" for the diary window's opening
// day. The weekday is the calendar cursor's; calendar::WeekdayName takes
// its number mod 7, so even a number outside [1, 7] names one. At most 52
// characters for a four-digit year.
std::string FullDateHeading(const calendar::Date& date, calendar::Weekday weekday);

// "Fifth day of Janurary, 1995" for a day reached through a search.
std::string ShortDateHeading(const calendar::Date& date);

// Values no valid file name gives never index a table: a day outside
// [1, 31] is written as its number and a blank ("32 "), a month outside
// [0, 12] as its number, a comma and a blank ("13, ").

}  // namespace diary
