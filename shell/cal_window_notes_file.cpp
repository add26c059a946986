// The displayed month's notes file: reading it, and saving the changes so
// that nothing typed is dropped when a write fails.
#include <QApplication>

#include "platform/message_box.h"
#include "platform/wait_cursor.h"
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

notes::FileResult TCalWindow::WriteChangedNotes() {
  if (!notes::NotesChanged(state_.notes)) return {};
  platform::WaitCursor wait;
  return notes::SaveMonthNotes(state_.notes, state_.dataDirectory);
}

namespace {

// What a failure comes down to: the file and the system's reason (the text
// after the last ": "), not the temporary file's name, which differs each time.
std::string FailureCause(const notes::FileResult& result) {
  const std::size_t colon = result.error.rfind(": ");
  return result.fileName + "|" +
         (colon == std::string::npos ? result.error : result.error.substr(colon + 2));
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
