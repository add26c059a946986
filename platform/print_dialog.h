#pragma once
#include <functional>

class QPrinter;
class QWidget;

namespace platform {

// Qt's print dialog on printer (a printer of the desktop, or a PDF file);
// true when the user chose to print.
bool AskPrinter(QWidget* owner, QPrinter& printer);

// Tests answer here instead of the dialog: the answer may set the printer up
// (a PDF file to print to) and says whether to print; nullptr for the real dialog again.
void SetPrinterAnswer(std::function<bool(QPrinter& printer)> answer);

}  // namespace platform
