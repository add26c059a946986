/*
 * Checks each schedule setting on its own, so that one bad stored value does not cost the others.
 */
#include "notes/schedule_settings.h"

namespace notes {

bool IsValidHourSetting(int hour) {
  return hour >= 1 && hour <= 24;
}

bool IsValidMinuteStep(int step) {
  return step == 5 || step == 10 || step == 15 || step == 20 || step == 30 || step == 60;
}

ScheduleSettings SettingsFromStored(int beginHour, int endHour, int minuteStep) {
  ScheduleSettings settings;  // the defaults
  // Checked before narrowing to int16_t, so that 65544 is refused instead of wrapping to 8.
  if (IsValidHourSetting(beginHour)) settings.beginHour = static_cast<int16_t>(beginHour);
  if (IsValidHourSetting(endHour)) settings.endHour = static_cast<int16_t>(endHour);
  if (IsValidMinuteStep(minuteStep)) settings.minuteStep = static_cast<int16_t>(minuteStep);
  return settings;
}

}  // namespace notes
