// Going to a day asked for from outside (a reminder's "Open") or typed in
// Select, Go to Date.
#include "calendar/clock.h"
#include "shell/cal_window.h"
#include "shell/go_to_date_dialog.h"
#include "calendar/opening_day.h"

bool TCalWindow::ShowDate(const QString& isoDate) {
  const std::optional<calendar::CalendarCursor> cursor =
      calendar::CursorOfIsoDate(isoDate.toStdString());
  if (!cursor || !ShowCursor(*cursor)) return false;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  return true;
}

bool TCalWindow::ShowCursor(const calendar::CalendarCursor& cursor) {
  // As every move that shows a month: the shown month's changes first.
  if (!SaveChangedNotes()) return false;
  state_.calendar.cursor = cursor;
  ShowMonth();
  ShowHeading();
  ListDay();
  return true;
}

void TCalWindow::CMGoToDate() {
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  TGoToDateDialog dialog(cursor.SelectedDate(), calendar::ReadLocalClock().date.year, this);
  if (dialog.exec() == QDialog::Accepted) {
    // The dialog took only a date of the calendar's years.
    if (const auto chosen = calendar::CursorOfDate(dialog.Chosen())) {
      ShowCursor(*chosen);
    }
  }
  SetRedrawTimer();
}
