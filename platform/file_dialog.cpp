/*
 * Asks for one file name through Qt's static file dialogs, unless a stored function is set, which
 * then answers instead without a window.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QString>

namespace platform {

namespace {

std::function<std::string(FileDialogKind, const std::string&)>& Answer() {
  static std::function<std::string(FileDialogKind, const std::string&)> answer;
  return answer;
}

}  // namespace

std::string AskFileName(QWidget* owner, FileDialogKind kind, const std::string& caption,
                        const std::string& filter) {
  // The stored function sees only the kind and the caption, not the owner or the filter.
  if (Answer()) return Answer()(kind, caption);
  const QString title = QString::fromUtf8(caption.c_str());
  const QString filters = QString::fromUtf8(filter.c_str());
  const QString name = kind == FileDialogKind::Open
                           ? QFileDialog::getOpenFileName(owner, title, QString(), filters)
                           : QFileDialog::getSaveFileName(owner, title, QString(), filters);
  // The name leaves in the local 8-bit encoding, unlike the UTF-8 title and filter.
  return name.toLocal8Bit().toStdString();
}

void SetFileNameAnswer(std::function<std::string(FileDialogKind kind, const std::string& caption)> answer) {
  Answer() = std::move(answer);
}

}  // namespace platform
