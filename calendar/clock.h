#pragma once

#include "calendar/date.h"

namespace calendar {

// The local date and time as the program sees it. Everything that needs today
// or the time of day reads it here, so tests can fix the clock.
struct LocalClock {
  Date date{1995, 1, 1};
  Weekday weekday = Weekday::Sunday;
  int hour = 0;    // [0, 23]
  int minute = 0;  // [0, 59]
};

// The system's local time, or the fixed clock a test has set.
LocalClock ReadLocalClock();

// Fixes the clock for tests; ClearFixedClock returns to the system's.
void SetFixedClock(const LocalClock& clock);
void ClearFixedClock();

}  // namespace calendar
