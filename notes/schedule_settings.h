#pragma once
#include <cstdint>

namespace notes {

// The working range and spacing of the bare time lines.
struct ScheduleSettings {
  int16_t beginHour = 8;    // [1, 24]
  int16_t endHour = 17;     // [1, 24]
  int16_t minuteStep = 20;  // 5, 10, 15, 20, 30 or 60
};

bool IsValidHourSetting(int hour);
bool IsValidMinuteStep(int step);
// Stored values, each replaced by its default when outside its range.
ScheduleSettings SettingsFromStored(int beginHour, int endHour, int minuteStep);

}  // namespace notes
