#include "shell/schedule_settings_store.h"

#include <QSettings>

namespace {
constexpr const char* kGroup = "Schedule";
}

notes::ScheduleSettings LoadScheduleSettings() {
  const notes::ScheduleSettings defaults;
  QSettings settings;
  settings.beginGroup(kGroup);
  // A value that is not a number reads as -1, which no range holds.
  const auto read = [&](const char* key, int fallback) {
    bool ok = false;
    const int value = settings.value(key, fallback).toInt(&ok);
    return ok ? value : -1;
  };
  return notes::SettingsFromStored(read("BeginHour", defaults.beginHour),
                            read("EndHour", defaults.endHour),
                            read("MinuteStep", defaults.minuteStep));
}

void SaveScheduleSettings(const notes::ScheduleSettings& schedule) {
  QSettings settings;
  settings.beginGroup(kGroup);
  settings.setValue("BeginHour", schedule.beginHour);
  settings.setValue("EndHour", schedule.endHour);
  settings.setValue("MinuteStep", schedule.minuteStep);
}
