// The month grid and the moves of the selected date.
#include "calendar/calendar_moves.h"
#include "calendar/cell_geometry.h"
#include "calendar/clock.h"
#include "calendar/month_layout.h"
#include "calendar/moon_marks.h"
#include "shell/cal_window.h"
#include "shell/command_ids.h"

void TCalWindow::ShowMonth() {
  const CalendarCursor& cursor = state_.calendar.cursor;
  ClearMoonMarks(state_.moonMarks);
  SetControlText(ctl::kColumnHeading, kColumnHeading);
  for (int cell = 1; cell <= kCellCount; ++cell) {
    SetControlText(ctl::kFirstCell + cell, CellText(cursor, cell));
    if (const int day = DayOfCell(cursor, cell)) {
      AddMoonMark(state_.moonMarks, cursor.year, cursor.month, day, cell);
    }
  }
  SetCaption(MonthCaption(cursor));
  SaveChangedNotes();
  DayList.Clear();
  SetControlText(ctl::kDayHeading, kMonthPrompt);
  state_.calendar.notesLoadPending = 1;
  DrawMoonMarks();
}

void TCalWindow::ShowHeading() {
  SetControlText(ctl::kDayHeading, DayHeading(state_.calendar.cursor));
}

void TCalWindow::SelectDay(int day, int cell) {
  CalendarCursor& cursor = state_.calendar.cursor;
  cursor.day = static_cast<int16_t>(day);
  cursor.weekday = static_cast<int16_t>((cell - 1) % 7 + 1);
  ShowHeading();
  ListDay();
}

// A day move that crossed a month edge shows the new month and reads its notes at once.
void TCalWindow::AfterDayMove(DayMove result) {
  if (result == DayMove::Refused) return;
  if (result == DayMove::OtherMonth) {
    ShowMonth();
    state_.calendar.notesLoadPending = 1;
    LoadNotesOfMonth();
  }
  ListDay();
  ShowHeading();
}

void TCalWindow::CMPrevDay() {
  AfterDayMove(MovePrevDay(state_.calendar.cursor));
}

void TCalWindow::CMNextDay() {
  AfterDayMove(MoveNextDay(state_.calendar.cursor));
}

void TCalWindow::CMPrevMonth() {
  if (MovePrevMonth(state_.calendar.cursor)) ShowMonth();
}

void TCalWindow::CMNextMonth() {
  if (MoveNextMonth(state_.calendar.cursor)) ShowMonth();
}

void TCalWindow::CMPrevYear() {
  if (MovePrevYear(state_.calendar.cursor)) ShowMonth();
}

void TCalWindow::CMNextYear() {
  if (MoveNextYear(state_.calendar.cursor)) ShowMonth();
}

void TCalWindow::CMToday() {
  state_.calendar.cursor = CursorFromClock(ReadLocalClock());
  ShowMonth();
  ShowHeading();
  state_.calendar.notesLoadPending = 1;
  ListDay();
}

void TCalWindow::WMLButtonDown(int x, int y) {
  const int cell = CellAtPixel(x, y);
  if (cell == 0) return;
  if (const int day = DayOfCell(state_.calendar.cursor, cell)) SelectDay(day, cell);
}
