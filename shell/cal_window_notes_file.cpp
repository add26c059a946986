// The displayed month's notes file: reading it, and saving the changes so
// that nothing typed is dropped when a write fails.
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "shell/cal_window.h"

void TCalWindow::LoadNotesOfMonth() {
  const notes::FileResult result =
      notes::LoadMonthNotes(state_.notes, state_.calendar, state_.dataDirectory);
  if (result.ok) return;
  platform::MessageBox(this,
                       "The notes of this month could not be read from " + result.fileName +
                           ":\n" + result.error +
                           "\n\nThe file is left as it is. Notes you add to this month are "
                           "saved only once the file can be read again.",
                       "Vespria", platform::MessageIcon::Exclamation);
}

notes::FileResult TCalWindow::WriteChangedNotes() {
  if (!notes::NotesChanged(state_.notes)) return {};
  platform::WaitCursor wait;
  return notes::SaveMonthNotes(state_.notes, state_.dataDirectory);
}

bool TCalWindow::SaveChangedNotes() {
  const notes::FileResult result = WriteChangedNotes();
  if (!result.ok) {
    platform::MessageBox(this,
                         "The notes could not be saved to " + result.fileName + ":\n" +
                             result.error +
                             "\n\nThey are kept here, and the month stays on screen until "
                             "they can be saved.",
                         "Vespria", platform::MessageIcon::Exclamation);
  }
  return result.ok;
}
