// The displayed month's notes file: reading it, showing it again when another
// program changes it, and saving the changes so that nothing typed is dropped
// when a write fails and nothing of the other program's is written over.
#include <QApplication>

#include "calendar/calendar_moves.h"
#include "calendar/month_layout.h"
#include "notes/clipboard_rules.h"
#include "notes/month_file_tick.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/ids.h"
#include "shell/cal_window.h"

void TCalWindow::LoadNotesOfMonth() {
  const notes::FileResult result =
      notes::LoadMonthNotes(state_.notes, state_.calendar, state_.dataDirectory);
  if (result.ok) return;
  platform::MessageBox(this,
                       "The notes of this month could not be read from " + result.fileName + ":\n" +
                           result.error +
                           "\n\nThe file is left as it is. Notes you add to this month are "
                           "saved only once the file can be read again.",
                       "Vespria", platform::MessageIcon::Exclamation);
}

void TCalWindow::EnsureMonthLoaded() {
  if (state_.calendar.notesLoadPending != 0) LoadNotesOfMonth();
}

void TCalWindow::WatchMonthFile() {
  SetTimer(id::timer::kWatchMonth, kWatchIntervalMs);
}

void TCalWindow::ShowMonthChangedOnDisk() {
  if (!notes::MayReloadQuietly(state_.notes, state_.calendar.notesLoadPending != 0,
                               QApplication::activeModalWidget() != nullptr,
                               state_.dataDirectory)) {
    return;
  }
  const int selected = DayList.Selected();
  LoadNotesOfMonth();
  ListDay();
  DayList.Select(selected < DayList.Count() ? selected : -1);
}

void TCalWindow::SaveNotesQuietly() {
  if (!notes::MaySaveQuietly(state_.notes, state_.calendar.notesLoadPending != 0,
                             QApplication::activeModalWidget() != nullptr,
                             state_.dataDirectory)) {
    return;
  }
  ++state_.dataWrites;
  const notes::FileResult result = notes::SaveMonthNotes(state_.notes, state_.dataDirectory);
  // On failure the notes stay marked as changed; the save the next move
  // makes tells why.
  (void)result;
}

namespace {

// "Wednesday, the Fifteenth (March, 1995), 9:30 AM". The notes saved are
// always the shown month's, as a month is saved before the cursor leaves it.
std::string SlotHeading(calendar::CalendarCursor cursor, const notes::SlotConflict& conflict) {
  calendar::SelectDayOfMonth(cursor, conflict.day);
  const std::string_view line = conflict.mine.empty() ? conflict.theirs : conflict.mine;
  return calendar::DayHeading(cursor) + " (" + calendar::MonthCaption(cursor) + "), " +
         notes::TimePartOfLine(line);
}

std::string Quoted(std::string_view text) {
  return text.empty() ? std::string("no note") : "\"" + std::string(text) + "\"";
}

}  // namespace

notes::FileResult TCalWindow::WriteChangedNotes() {
  if (!notes::NotesChanged(state_.notes)) return {};
  const calendar::CalendarCursor cursor = state_.calendar.cursor;
  const notes::ConflictQuestion ask = [this, cursor](const notes::SlotConflict& conflict) {
    const std::string question =
        "Another program changed this month's notes file while you changed the same note "
        "here.\n\n" +
        SlotHeading(cursor, conflict) + "\nHere: " + Quoted(conflict.mine) +
        "\nIn the file: " + Quoted(conflict.theirs) +
        "\n\nKeep the note from here? Yes keeps it, No keeps the one in the file; the other "
        "is gone.";
    return platform::MessageBox(this, question, "Vespria", platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes
               ? notes::Keep::Mine
               : notes::Keep::Theirs;
  };
  platform::WaitCursor wait;
  ++state_.dataWrites;
  return notes::SaveMonthNotes(state_.notes, state_.dataDirectory, ask);
}

namespace {

// What a failure comes down to: the operation, the file and the system's
// reason, not the temporary file's name, which differs each time.
std::string FailureCause(const notes::FileResult& result) {
  if (!result.failure) return result.fileName + "|" + result.error;
  return result.fileName + "|" + std::to_string(static_cast<int>(result.failure->op)) + "|" +
         std::to_string(result.failure->cause);
}

}  // namespace

bool TCalWindow::SaveChangedNotes() {
  const notes::FileResult result = WriteChangedNotes();
  if (result.ok) {
    toldSaveFailure_.clear();
    return true;
  }
  TellOncePerCause(toldSaveFailure_, FailureCause(result),
                   "The notes could not be saved to " + result.fileName + ":\n" + result.error +
                       "\n\nThey are kept here, and the month stays on screen until "
                       "they can be saved.");
  // What a merge took in from the file stays on screen with the rest.
  if (result.merge.taken > 0) ListDay();
  return false;
}

void TCalWindow::TellOncePerCause(std::string& told, const std::string& cause,
                                  const std::string& message) {
  if (cause == told) {
    // Told already; what stays on screen says the rest.
    QApplication::beep();
    return;
  }
  told = cause;
  platform::MessageBox(this, message, "Vespria", platform::MessageIcon::Exclamation);
}
