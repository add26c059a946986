/*
 * Carries the reminder settings between a ReminderSettings value and one QSettings group. Loading
 * falls back field by field, so one bad number or time leaves the other fields as stored.
 */
#include "reminders/reminder_settings.h"

#include <QSettings>

#include "reminders/rules/due_rules.h"

namespace reminders {

ReminderSettings LoadReminderSettings() {
  const ReminderSettings defaults;
  QSettings settings;
  settings.beginGroup(kRemindersGroup);
  ReminderSettings loaded;
  loaded.enabled = settings.value(kEnabledKey, defaults.enabled).toBool();
  bool ok = false;
  const int minutes = settings.value(kMinutesBeforeKey, defaults.minutesBefore).toInt(&ok);
  // Text that is no number leaves ok false and gives the default; a number such as 7 parses, but
  // is none of the choices and becomes 0.
  loaded.minutesBefore = ok ? MinutesBeforeFromStored(minutes) : defaults.minutesBefore;
  loaded.whenClosed = settings.value(kWhenClosedKey, defaults.whenClosed).toBool();
  loaded.allDayAt = AllDayAtFromStored(
      settings.value(kAllDayAtKey, QString::fromStdString(AllDayAtText(defaults.allDayAt)))
          .toString()
          .toStdString());
  return loaded;
}

bool SaveReminderSettings(const ReminderSettings& reminders) {
  QSettings settings;
  settings.beginGroup(kRemindersGroup);
  settings.setValue(kEnabledKey, reminders.enabled);
  settings.setValue(kMinutesBeforeKey, reminders.minutesBefore);
  settings.setValue(kWhenClosedKey, reminders.whenClosed);
  settings.setValue(kAllDayAtKey, QString::fromStdString(AllDayAtText(reminders.allDayAt)));
  settings.endGroup();
  // setValue alone does not promise a written file; sync writes now, so that status() can report a
  // failed write.
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace reminders
