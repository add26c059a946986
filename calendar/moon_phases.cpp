#include "calendar/moon_phases.h"

namespace calendar {

MoonPhase PhaseOfDay(int year, int month, int day) {
  // Callers pass whatever the cursor holds; never read outside the table.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return MoonPhaseTable[year % 19][month - 1][day - 1];
}

}  // namespace calendar
