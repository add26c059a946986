#pragma once
#include <functional>

class QWidget;

namespace platform {

// F1 in this dialog runs help, as its Help button does, whichever of its
// controls has the focus. The key belongs to the dialog's own window, so the
// main window's F1 (its accelerator) is left as it is.
void HelpOnF1(QWidget* dialog, std::function<void()> help);

}  // namespace platform
