/*
 * Puts the print question either to a stored function or to Qt's modal dialog; both work directly
 * on the caller's printer.
 */
#include "platform/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <utility>

namespace platform {
namespace {

// Empty until SetPrinterAnswer fills it, so by default the check in AskPrinter falls through to
// the dialog.
std::function<bool(QPrinter&)>& Answer() {
  static std::function<bool(QPrinter&)> answer;
  return answer;
}

}  // namespace

bool AskPrinter(QWidget* owner, QPrinter& printer) {
  if (Answer()) return Answer()(printer);
  QPrintDialog dialog(&printer, owner);
  // One page: no page range to choose.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setAccessibleName(QStringLiteral("Print"));
  return dialog.exec() == QDialog::Accepted;
}

void SetPrinterAnswer(std::function<bool(QPrinter& printer)> answer) {
  Answer() = std::move(answer);
}

}  // namespace platform
