// Edit, On This Day...: the selected day's notes in earlier years.
#include "calendar/opening_day.h"
#include "shell/cal_window.h"
#include "shell/on_this_day_dialog.h"

void TCalWindow::CMOnThisDay() {
  TOnThisDayDialog dialog(state_.dataDirectory, state_.calendar.cursor.SelectedDate(), this);
  if (dialog.Execute() == platform::kResultOk && dialog.Chosen()) {
    // Every recalled day is a day of the calendar's years.
    if (const auto chosen = calendar::CursorOfDate(*dialog.Chosen())) ShowCursor(*chosen);
  }
  SetRedrawTimer();
}
