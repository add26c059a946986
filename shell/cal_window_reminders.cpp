// File, Reminders...
#include "shell/cal_window.h"
#include "shell/reminders_dialog.h"

// Runs the reminders dialog, then has the redraw timer restore the moon marks.
void TCalWindow::CMReminders() {
  RunRemindersDialog(this, state_.dataDirectory, state_.program);
  SetRedrawTimer();
}
