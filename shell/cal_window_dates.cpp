// The month grid and the moves of the selected date.
#include "calendar/calendar_moves.h"
#include "calendar/cell_geometry.h"
#include "calendar/clock.h"
#include "calendar/month_layout.h"
#include "calendar/moon_marks.h"
#include "resources/ids.h"
#include "shell/cal_window.h"

void TCalWindow::ShowMonth() {
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  calendar::ClearMoonMarks(state_.moonMarks);
  SetControlText(id::cal::kColumnHeading, calendar::kColumnHeading);
  for (int cell = 1; cell <= calendar::kCellCount; ++cell) {
    SetControlText(id::cal::Cell(cell), calendar::CellText(cursor, cell));
    if (const int day = calendar::DayOfCell(cursor, cell)) {
      calendar::AddMoonMark(state_.moonMarks, calendar::Date{cursor.year, cursor.month, day}, cell);
    }
  }
  SetCaption(calendar::MonthCaption(cursor));
  // The month's changes were saved before the cursor moved (MoveMonth,
  // MoveDay, CMToday), so a failed save leaves the month on screen.
  DayList.Clear();
  SetControlText(id::cal::kDayHeading, calendar::kMonthPrompt);
  state_.calendar.notesLoadPending = 1;
  DrawMoonMarks();
}

void TCalWindow::ShowHeading() {
  SetControlText(id::cal::kDayHeading, calendar::DayHeading(state_.calendar.cursor));
}

void TCalWindow::SelectDay(int day) {
  calendar::SelectDayOfMonth(state_.calendar.cursor, day);
  ShowHeading();
  ListDay();
}

// Every move that shows a month saves the month's changes first, before the
// cursor moves: when they cannot be written, nothing moves and they stay here.
void TCalWindow::MoveMonth(bool (*move)(calendar::CalendarCursor&)) {
  calendar::CalendarCursor next = state_.calendar.cursor;
  if (!move(next) || !SaveChangedNotes()) return;
  state_.calendar.cursor = next;
  ShowMonth();
}

// A day move that crossed a month edge shows the new month and reads its notes at once.
void TCalWindow::MoveDay(calendar::DayMove (*move)(calendar::CalendarCursor&)) {
  calendar::CalendarCursor next = state_.calendar.cursor;
  const calendar::DayMove result = move(next);
  if (result == calendar::DayMove::Refused) return;
  if (result == calendar::DayMove::OtherMonth && !SaveChangedNotes()) return;
  state_.calendar.cursor = next;
  if (result == calendar::DayMove::OtherMonth) {
    ShowMonth();
    LoadNotesOfMonth();
  }
  ListDay();
  ShowHeading();
}

void TCalWindow::CMPrevDay() {
  MoveDay(calendar::MovePrevDay);
}

void TCalWindow::CMNextDay() {
  MoveDay(calendar::MoveNextDay);
}

void TCalWindow::CMPrevMonth() {
  MoveMonth(calendar::MovePrevMonth);
}

void TCalWindow::CMNextMonth() {
  MoveMonth(calendar::MoveNextMonth);
}

void TCalWindow::CMPrevYear() {
  MoveMonth(calendar::MovePrevYear);
}

void TCalWindow::CMNextYear() {
  MoveMonth(calendar::MoveNextYear);
}

void TCalWindow::CMToday() {
  // Today's month is read again, so changes to the shown one are saved first,
  // even when it is today's.
  if (!SaveChangedNotes()) return;
  state_.calendar.cursor = calendar::CursorFromClock(calendar::ReadLocalClock());
  ShowMonth();
  ShowHeading();
  ListDay();
}

void TCalWindow::WMLButtonDown(int x, int y) {
  const int cell = calendar::CellAtPixel(x, y);
  if (cell == 0) return;
  if (const int day = calendar::DayOfCell(state_.calendar.cursor, cell)) SelectDay(day);
}
