#pragma once
#include <functional>
#include <string>

class QWidget;

namespace platform {

enum class FileDialogKind {
  Open,  // an existing file to read
  Save,  // a file to write, asking before one is replaced
};

// Asks for a file name with Qt's file dialog; empty when the user cancels.
// filter as QFileDialog takes it: "iCalendar files (*.ics);;All files (*)".
std::string AskFileName(QWidget* owner, FileDialogKind kind, const std::string& caption,
                        const std::string& filter);

// Tests answer here instead of a dialog: every ask gets what the answer
// gives (empty for Cancel); pass nullptr for the real dialog again.
void SetFileNameAnswer(std::function<std::string(FileDialogKind kind, const std::string& caption)> answer);

}  // namespace platform
