/*
 * Answers with the fixed clock whenever one is set and otherwise converts the system time;
 * reading, setting and clearing share the one optional inside FixedClock.
 */
#include "calendar/clock.h"

#include <ctime>
#include <optional>

namespace calendar {

namespace {

std::optional<LocalClock>& FixedClock() {
  static std::optional<LocalClock> fixed;
  return fixed;
}

}  // namespace

LocalClock ReadLocalClock() {
  if (FixedClock()) return *FixedClock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  LocalClock clock;
  // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
  clock.date = Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  clock.weekday = WeekdayFromDaysSinceSunday(local.tm_wday);
  clock.hour = local.tm_hour;
  clock.minute = local.tm_min;
  return clock;
}

void SetFixedClock(const LocalClock& clock) {
  FixedClock() = clock;
}

void ClearFixedClock() {
  FixedClock().reset();
}

}  // namespace calendar
