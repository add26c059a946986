// The selected day's schedule: listing, the settings, the time selection and
// the note dialog.
#include <string>

#include "calendar/clock.h"
#include "notes/clipboard_rules.h"
#include "notes/day_rows.h"
#include "notes/notes_store.h"
#include "notes/occurrences.h"
#include "platform/message_box.h"
#include "settings/schedule_settings_store.h"
#include "shell/cal_window.h"
#include "shell/note_dialog.h"

// Rebuilds the list from the loaded month's notes and the occurrences on the selected date. The
// month is made sure of first, because DayRows reads state_.notes. dayRows_ is replaced in the
// same pass that fills the list, so line i stands for dayRows_[i]; filling one without the other
// would break that match.
void TCalWindow::ListDay() {
  EnsureMonthLoaded();
  DayList.Clear();
  const calendar::Date date = state_.calendar.cursor.SelectedDate();
  dayRows_ = notes::DayRows(state_.notes, date.day, state_.schedule,
                            notes::OccurrencesOn(state_.events, date));
  for (const notes::DayRow& row : dayRows_) {
    if (row.spoken.empty()) {
      DayList.Add(row.text);
    } else {
      DayList.Add(row.text, row.spoken);
    }
  }
}

// A full store is told in a box, but the list is rebuilt for every result, so it shows what the
// store holds whether or not the note went in.
void TCalWindow::AfterStore(notes::StoreResult result) {
  DayList.Select(-1);
  DayList.Clear();
  if (result == notes::StoreResult::StoreFull) {
    platform::MessageBox(this,
                         "This month already holds " + std::to_string(notes::kNoteTexts) +
                             " notes.\n"
                             "Delete a note of this month before adding another.",
                         "Vespria", platform::MessageIcon::Exclamation);
  }
  ListDay();
}

void TCalWindow::StoreNote() {
  EnsureMonthLoaded();
  AfterStore(notes::StoreNote(state_.notes, state_.calendar, state_.entry));
}

void TCalWindow::MarkChanged() {
  const calendar::CalendarCursor& cursor = state_.calendar.cursor;
  notes::MarkNotesChanged(state_.notes, cursor.ShownMonth());
}

// setting must be a field of state_.schedule, since ListDay and SaveSettings both read it there.
// The list is redrawn before the save, so a failed save still leaves the new value in use.
void TCalWindow::ChangeSetting(int16_t& setting, int value) {
  setting = static_cast<int16_t>(value);
  ListDay();
  SaveSettings();
}

// A success empties toldSettingsFailure_, so a failure that comes back later counts as new. The
// cause is the file name joined to the reason: the same file failing for another reason is another
// cause.
void TCalWindow::SaveSettings() {
  const SettingsSave result = SaveScheduleSettings(state_.schedule);
  state_.scheduleUnsaved = !result.ok;
  if (result.ok) {
    toldSettingsFailure_.clear();
    return;
  }
  TellOncePerCause(toldSettingsFailure_, result.fileName + "|" + result.reason,
                   "The schedule settings could not be saved to " + result.fileName + ":\n" +
                       result.reason +
                       "\n\nThey stay in use, and are saved with the next change or when "
                       "Vespria closes, once the file can be written.");
}

void TCalWindow::CMBeginHour(int hour) {
  ChangeSetting(state_.schedule.beginHour, hour);
}

void TCalWindow::CMEndHour(int hour) {
  ChangeSetting(state_.schedule.endHour, hour);
}

void TCalWindow::CMMinuteStep(int minutes) {
  ChangeSetting(state_.schedule.minuteStep, minutes);
}

// No wrap-around: a step past either end leaves no line selected.
void TCalWindow::CMNextTime() {
  DayList.Select(DayList.Selected() + 1);
}

void TCalWindow::CMPrevTime() {
  const int selected = DayList.Selected();
  DayList.Select(selected < 0 ? -1 : selected - 1);
}

bool TCalWindow::RunNoteDialog(notes::EventNote& repeat) {
  TNoteDialog dialog(state_.entry, repeat, this);
  return dialog.Execute() == platform::kResultOk;
}

notes::EventNote TCalWindow::NoRepeat() const {
  notes::EventNote none;
  none.date = state_.calendar.cursor.SelectedDate();
  return none;
}

// Opens the note dialog on a month line (a note or a bare time) of the list.
void TCalWindow::OpenMonthLine(int selected) {
  const std::string line = DayList.Text(selected);
  notes::EventNote repeat = NoRepeat();
  // The line must yield a proposal for state_.entry before the dialog opens; a line that yields
  // none opens nothing.
  if (notes::ProposalFromLine(line, state_.entry) && RunNoteDialog(repeat)) {
    // A line with a note is passed on whole; a bare time passes an empty string, just as CMNotes
    // does when no line is selected.
    FileDialogNote(repeat, notes::NotePartOfLine(line).empty() ? std::string() : line);
  }
}

void TCalWindow::CMNotes() {
  const int selected = DayList.Selected();
  if (selected >= 0) {
    if (const notes::Occurrence* occurrence = OccurrenceOfLine(selected)) {
      // A copy is handed over, so it stays valid even if the rows are rebuilt while the occurrence
      // is open.
      OpenOccurrence(notes::Occurrence(*occurrence));
    } else {
      OpenMonthLine(selected);
    }
  } else {
    const calendar::LocalClock now = calendar::ReadLocalClock();
    notes::ProposalFromClock(now.hour, now.minute, state_.entry);
    notes::EventNote repeat = NoRepeat();
    if (RunNoteDialog(repeat)) {
      FileDialogNote(repeat, {});
      DayList.Select(-1);
    }
  }
  SetRedrawTimer();
}

void TCalWindow::DayListNotify(int code) {
  if (code != platform::kNotifyDoubleClick) return;
  const int selected = DayList.Selected();
  if (selected >= 0) {
    if (const notes::Occurrence* occurrence = OccurrenceOfLine(selected)) {
      OpenOccurrence(notes::Occurrence(*occurrence));
    } else {
      OpenMonthLine(selected);
    }
  }
  // Cleared on every double click, whether or not a dialog was confirmed.
  DayList.Select(-1);
  SetRedrawTimer();
}
