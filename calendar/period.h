#pragma once

#include "calendar/date.h"

namespace calendar {

// The days from `from` to `to`, both included.
struct Period {
  calendar::Date from;
  calendar::Date to;
  bool Contains(const calendar::Date& date) const { return from <= date && date <= to; }
};

// The import's period when none is given: one year back to two years ahead of
// today (the same day of the month, or the month's last day).
Period DefaultImportPeriod(const calendar::Date& today);

}  // namespace calendar
