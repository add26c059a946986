#pragma once
#include <ostream>

#include "calendar/date.h"

// Dates in test failures as ISO text ("1995-03-15", "1995-03"), not bytes.
namespace calendar {

inline void PrintTo(const Date& date, std::ostream* out) {
  *out << IsoText(date);
}

inline void PrintTo(const YearMonth& month, std::ostream* out) {
  *out << IsoText(month);
}

inline void PrintTo(Weekday weekday, std::ostream* out) {
  *out << "weekday " << WeekdayNumber(weekday);
}

}  // namespace calendar
