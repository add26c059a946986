#pragma once
#include "reminders/rules/all_day_time.h"

// The reminder settings, kept with the program's other settings (QSettings,
// under the organisation and application of resources/app_names.h). The
// window's dialog writes them; the agent reads them when it starts and
// whenever the settings file changes.
namespace reminders {

inline constexpr const char* kRemindersGroup = "Reminders";
inline constexpr const char* kEnabledKey = "Enabled";
inline constexpr const char* kMinutesBeforeKey = "MinutesBefore";
inline constexpr const char* kWhenClosedKey = "WhenClosed";
inline constexpr const char* kAllDayAtKey = "AllDayAt";  // "09:00" or "never"

struct ReminderSettings {
  bool enabled = true;     // reminders on
  int minutesBefore = 0;   // one of kMinutesBeforeChoices
  bool whenClosed = true;  // the agent starts at login (the autostart entry)
  AllDayAt allDayAt = kAllDayDefaultMinute;  // when all-day notes remind, or never

  friend bool operator==(const ReminderSettings&, const ReminderSettings&) = default;
};

// A stored value out of range reads as its default.
ReminderSettings LoadReminderSettings();

// Writes them at once; false when the settings file could not be written.
bool SaveReminderSettings(const ReminderSettings& settings);

}  // namespace reminders
