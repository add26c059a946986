// Going to a day asked for from outside: a reminder's "Open".
#include "shell/cal_window.h"
#include "shell/opening_day.h"

bool TCalWindow::ShowDate(const QString& isoDate) {
  const std::optional<calendar::CalendarCursor> cursor = CursorOfIsoDate(isoDate);
  if (!cursor) return false;
  // As every move that shows a month: the shown month's changes first.
  if (!SaveChangedNotes()) return false;
  state_.calendar.cursor = *cursor;
  ShowMonth();
  ShowHeading();
  ListDay();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  return true;
}
