#include "calendar/moon_phases.h"

namespace calendar {

MoonPhase PhaseOfDay(const Date& date) {
  // Callers pass whatever the cursor holds; never read outside the table.
  if (date.year < 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return 0;
  return MoonPhaseTable[date.year % 19][date.month - 1][date.day - 1];
}

}  // namespace calendar
