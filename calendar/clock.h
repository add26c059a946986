#pragma once

namespace calendar {

// The local date and time as the program sees it. Everything that needs today
// or the time of day reads it here, so tests can fix the clock.
struct LocalClock {
  int year = 1995;  // in full
  int month = 1;    // [1, 12]
  int day = 1;      // [1, 31]
  int weekday = 0;  // [0, 6], 0 = Sunday
  int hour = 0;     // [0, 23]
  int minute = 0;   // [0, 59]
};

// The system's local time, or the fixed clock a test has set.
LocalClock ReadLocalClock();

// Fixes the clock for tests; ClearFixedClock returns to the system's.
void SetFixedClock(const LocalClock& clock);
void ClearFixedClock();

}  // namespace calendar
