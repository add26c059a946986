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

SettingsSave SaveScheduleSettings(const notes::ScheduleSettings& schedule) {
  QSettings settings;
  settings.beginGroup(kGroup);
  settings.setValue("BeginHour", schedule.beginHour);
  settings.setValue("EndHour", schedule.endHour);
  settings.setValue("MinuteStep", schedule.minuteStep);
  settings.endGroup();
  // Qt writes through a temporary file renamed over the old one, and does not
  // write over a settings file it could not read.
  settings.sync();
  SettingsSave result;
  result.fileName = settings.fileName().toStdString();
  switch (settings.status()) {
    case QSettings::NoError:
      break;
    case QSettings::AccessError:
      result.ok = false;
      result.reason = "the file or its folder cannot be read or written";
      break;
    case QSettings::FormatError:
      result.ok = false;
      result.reason = "the file could not be understood as a settings file";
      break;
  }
  return result;
}
