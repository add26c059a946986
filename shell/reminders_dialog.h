#pragma once
#include <QDialog>

#include "reminders/reminder_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;

// File, Reminders...: reminders on or off, how many minutes before a note,
// the time of day all-day notes remind at (or never), and whether the agent
// also starts at login. A plain Qt dialog: our templates have no check boxes
// or drop-down lists.
class TRemindersDialog : public QDialog {
  Q_OBJECT
 public:
  // serviceThere: whether the desktop has a notification service; without
  // one the dialog says so.
  TRemindersDialog(const reminders::ReminderSettings& settings, bool serviceThere,
                   QWidget* parent);

  // What the controls show now.
  reminders::ReminderSettings Settings() const;

  static constexpr const char* kNoService = "No notification service on this desktop";
  // The list of times all-day notes remind at: its name, and its first entry.
  static constexpr const char* kAllDayAtName = "AllDayAt";
  static constexpr const char* kAllDayNever = "Never";

 private:
  void ShowEnabled();

  QCheckBox* enabled_;
  QComboBox* minutesBefore_;
  QComboBox* allDayAt_;
  QCheckBox* whenClosed_;
  QLabel* noService_;
};

// Runs the dialog; on OK keeps the settings, installs or removes the
// autostart entry for `program --reminders` and starts the agent when
// reminders are on and program is given. Failures are told in a message box.
void RunRemindersDialog(QWidget* parent, const std::string& dataDirectory,
                        const std::string& program);
