// Select, Agenda: the coming days of this computer's calendar, and a move
// to the day of the line chosen.
#include "calendar/clock.h"
#include "calendar/opening_day.h"
#include "notes/this_computer_items.h"
#include "shell/agenda_dialog.h"
#include "shell/cal_window.h"

void TCalWindow::CMAgenda() {
  // The agenda reads the files: the shown month's changes go there first,
  // as before every move. When they cannot be written they are still here,
  // and told; the agenda then shows the month as its file holds it.
  SaveChangedNotes();
  const std::string dataDirectory = state_.dataDirectory;
  // One today for the dialog and every list it asks for, across midnight too.
  const calendar::Date today = calendar::ReadLocalClock().date;
  const auto list = [dataDirectory, today](int days) {
    notes::ThisComputerItems computer(dataDirectory);
    return notes::ListAgenda({&computer}, today, days);
  };
  TAgendaDialog dialog(today, list, this);
  if (dialog.exec() == QDialog::Accepted) {
    if (const auto chosen = calendar::CursorOfDate(dialog.Chosen())) ShowCursor(*chosen);
  }
  SetRedrawTimer();
}
