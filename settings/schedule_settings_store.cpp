#include "settings/schedule_settings_store.h"

#include <QSettings>

notes::ScheduleSettings LoadScheduleSettings() {
  const notes::ScheduleSettings defaults;
  QSettings settings;
  settings.beginGroup(kScheduleGroup);
  // A value that is not a number reads as -1, which no range holds.
  const auto read = [&](const char* key, int fallback) {
    bool ok = false;
    const int value = settings.value(key, fallback).toInt(&ok);
    return ok ? value : -1;
  };
  return notes::SettingsFromStored(read(kBeginHourKey, defaults.beginHour),
                                   read(kEndHourKey, defaults.endHour),
                                   read(kMinuteStepKey, defaults.minuteStep));
}

SettingsSave SaveScheduleSettings(const notes::ScheduleSettings& schedule) {
  QSettings settings;
  settings.beginGroup(kScheduleGroup);
  settings.setValue(kBeginHourKey, schedule.beginHour);
  settings.setValue(kEndHourKey, schedule.endHour);
  settings.setValue(kMinuteStepKey, schedule.minuteStep);
  settings.endGroup();
  // Qt writes through a temporary file renamed over the old one, and does not
  // write over a settings file it could not read.
  settings.sync();
  return SettingsSaveOf(settings);
}
