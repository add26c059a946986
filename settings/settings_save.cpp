/*
 * Turns the status of a QSettings object into a SettingsSave: the file name is filled in either
 * way, and an error status clears ok and adds a reason.
 */
#include "settings/settings_save.h"

#include <QSettings>

SettingsSave SettingsSaveOf(const QSettings& settings) {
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
