#pragma once
#include <functional>

class QDialog;
class QDialogButtonBox;

namespace platform {

// The OK, Cancel and Help row of a dialog built from widgets rather than a
// template: each button with its picture (as the template dialogs' buttons
// have) and its accessible name. Cancel rejects the dialog and Help runs
// help; what OK does is the dialog's to connect (QDialogButtonBox::accepted).
QDialogButtonBox* OkCancelHelpBox(QDialog& dialog, std::function<void()> help);

}  // namespace platform
