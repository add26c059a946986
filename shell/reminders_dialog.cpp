/*
 * Shows the reminder settings, reads them back from the widgets and, after OK, puts them into
 * effect. The dialog class itself saves nothing; the function at the end loads the settings, runs
 * the dialog, saves the result and then brings the autostart entry and the running agent in line
 * with it. That order matters: a failed save stops everything after it, while a failed autostart
 * entry is told and the rest goes on.
 */
#include "shell/reminders_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "notes/note_time.h"
#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "platform/help_key.h"
#include "platform/message_box.h"
#include "reminders/agent_files.h"
#include "reminders/agent_start.h"
#include "reminders/desktop_notifier.h"
#include "reminders/rules/agent_setup.h"
#include "reminders/rules/all_day_time.h"
#include "reminders/rules/due_rules.h"
#include "resources/help_book.h"
#include "resources/ids.h"

TRemindersDialog::TRemindersDialog(const reminders::ReminderSettings& settings,
                                   bool serviceThere, QWidget* parent)
    : QDialog(parent),
      enabled_(new QCheckBox("&Remind me of my notes", this)),
      minutesBefore_(new QComboBox(this)),
      allDayAt_(new QComboBox(this)),
      whenClosed_(new QCheckBox("Remind me also when Vespria is closed", this)),
      noService_(new QLabel(kNoService, this)) {
  setWindowTitle("Reminders");
  setObjectName("RemindersDialog");
  enabled_->setObjectName("RemindersOn");
  enabled_->setAccessibleName("Reminders on");
  enabled_->setChecked(settings.enabled);
  for (int minutes : reminders::kMinutesBeforeChoices) {
    // The number is stored as the item's data as well, which is what Settings() reads back and
    // findData searches.
    minutesBefore_->addItem(QString::number(minutes), minutes);
  }
  // The stored number first goes through MinutesBeforeFromStored, and the item is then found by
  // its data, so the order of the choices does not matter here.
  minutesBefore_->setCurrentIndex(
      minutesBefore_->findData(reminders::MinutesBeforeFromStored(settings.minutesBefore)));
  minutesBefore_->setObjectName("MinutesBefore");
  minutesBefore_->setAccessibleName("Minutes before the note's time");
  // Never (-1 as the item's data), then every half hour as the schedule writes times.
  for (const reminders::AllDayAt at : reminders::AllDayChoices()) {
    // Minutes since midnight are split into hour and minute: 510 gives 510 / 60 = 8 and 510 % 60 =
    // 30. A choice without a time must not be dereferenced and takes the word for never.
    allDayAt_->addItem(at ? QString::fromStdString(notes::TimeText(*at / 60, *at % 60))
                          : QString(kAllDayNever),
                       at.value_or(-1));
  }
  allDayAt_->setCurrentIndex(allDayAt_->findData(settings.allDayAt.value_or(-1)));
  // findData gives -1 for a stored time that is not among the choices, such as 615 (10:15) in a
  // list of half hours. That would leave the box blank, so the default time is selected instead.
  if (allDayAt_->currentIndex() < 0) {
    allDayAt_->setCurrentIndex(allDayAt_->findData(reminders::kAllDayDefaultMinute));
  }
  allDayAt_->setObjectName(kAllDayAtName);
  allDayAt_->setAccessibleName("Time of day all-day notes remind at");
  whenClosed_->setObjectName("WhenClosed");
  whenClosed_->setAccessibleName("Remind me also when Vespria is closed");
  whenClosed_->setChecked(settings.whenClosed);
  noService_->setObjectName("NoService");
  noService_->setAccessibleName(kNoService);
  // The notice is always created and takes part in the layout; it shows only when no notification
  // service was found.
  noService_->setVisible(!serviceThere);

  auto* minutesLabel = new QLabel("&Minutes before:", this);
  minutesLabel->setBuddy(minutesBefore_);
  auto* form = new QFormLayout;
  form->addRow(minutesLabel, minutesBefore_);
  auto* allDayLabel = new QLabel("&All-day notes at:", this);
  allDayLabel->setBuddy(allDayAt_);
  form->addRow(allDayLabel, allDayAt_);

  const auto help = [this] { platform::ShowHelp(this, kHelpFile, id::help::kReminders); };
  QDialogButtonBox* buttons = platform::OkCancelHelpBox(*this, help);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  platform::HelpOnF1(this, help);
  // The connection is made after setChecked, and toggled comes only with a change, so the
  // constructor calls ShowEnabled once itself at its end.
  connect(enabled_, &QCheckBox::toggled, this, &TRemindersDialog::ShowEnabled);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(enabled_);
  layout->addLayout(form);
  layout->addWidget(whenClosed_);
  layout->addWidget(noService_);
  layout->addWidget(buttons);
  ShowEnabled();
}

// Greys out the choices that mean nothing while reminders are off. Their values are left alone, so
// switching off and on again brings back the same choices.
void TRemindersDialog::ShowEnabled() {
  minutesBefore_->setEnabled(enabled_->isChecked());
  allDayAt_->setEnabled(enabled_->isChecked());
  whenClosed_->setEnabled(enabled_->isChecked());
}

// Reads disabled widgets too, so the chosen minutes, all-day time and closed-window choice are
// kept when reminders are switched off.
reminders::ReminderSettings TRemindersDialog::Settings() const {
  reminders::ReminderSettings settings;
  settings.enabled = enabled_->isChecked();
  settings.minutesBefore = minutesBefore_->currentData().toInt();
  settings.whenClosed = whenClosed_->isChecked();
  const int allDayAt = allDayAt_->currentData().toInt();
  // Turns the item's data back into an optional: -1 becomes no time, while 0 is midnight and stays
  // a time. The test is therefore for a negative number and not for zero.
  settings.allDayAt = allDayAt < 0 ? reminders::AllDayAt() : reminders::AllDayAt(allDayAt);
  return settings;
}

void RunRemindersDialog(QWidget* parent, const std::string& dataDirectory,
                        const std::string& program) {
  TRemindersDialog dialog(reminders::LoadReminderSettings(),
                          reminders::NotificationServiceThere(QDBusConnection::sessionBus()),
                          parent);
  // Leaving by Cancel changes neither the settings nor the autostart entry, and starts no agent.
  if (dialog.exec() != QDialog::Accepted) return;
  const reminders::ReminderSettings settings = dialog.Settings();
  // Saved before anything else is changed, so that the autostart entry is not altered for settings
  // that were never stored.
  if (!reminders::SaveReminderSettings(settings)) {
    platform::MessageBox(parent, "The reminder settings could not be saved.", "Reminders",
                         platform::MessageIcon::Exclamation);
    return;
  }
  const QString directory = QString::fromStdString(dataDirectory);
  // With no known program path the bare command name is used, and AgentSetupOf is told below that
  // the path was missing.
  const QString agent = program.empty() ? QStringLiteral("vespria") : QString::fromStdString(program);
  const reminders::AgentSetup setup =
      reminders::AgentSetupOf(settings.enabled, settings.whenClosed, !program.empty());
  // One of the two always runs: when the agent is not to start at login, an entry left from
  // earlier settings is removed. The directory written is the one that holds the data directory,
  // so /srv/cal/data gives /srv/cal.
  const bool done = setup.atLogin
                        ? reminders::WriteAutostartEntry(
                              agent,
                              QFileInfo(reminders::AbsoluteDataDirectory(directory)).absolutePath())
                        : reminders::RemoveAutostartEntry();
  // The same flag that chose the action chooses the word, so the message names what was really
  // tried.
  if (!done) {
    platform::MessageBox(parent,
                         "The autostart entry " +
                             reminders::AutostartEntryPath().toStdString() +
                             " could not be " + (setup.atLogin ? "written." : "removed."),
                         "Reminders", platform::MessageIcon::Exclamation);
  }
  // Reached even when the autostart entry failed, since starting the agent now does not depend on
  // that entry.
  if (setup.startNow) reminders::StartReminderAgentIfNone(directory, agent);
}
