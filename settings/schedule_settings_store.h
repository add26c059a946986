#pragma once
#include <string>

#include "notes/schedule_settings.h"
#include "settings/settings_save.h"

// The three schedule settings kept between runs (QSettings). A stored value
// outside its range reads as its default.
notes::ScheduleSettings LoadScheduleSettings();

// Where they are kept: one group, a key for each.
inline constexpr const char* kScheduleGroup = "Schedule";
inline constexpr const char* kBeginHourKey = "BeginHour";
inline constexpr const char* kEndHourKey = "EndHour";
inline constexpr const char* kMinuteStepKey = "MinuteStep";

// Writes the settings at once, so a failure is known while the user is there.
SettingsSave SaveScheduleSettings(const notes::ScheduleSettings& settings);
