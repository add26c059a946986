#pragma once

class QAction;

namespace platform {

// Makes the items of popups laid out in columns visible to screen readers:
// such a popup reads as a menu of its items, each named by its text. Safe to
// call more than once.
void InstallColumnMenuAccessibility();

// Tells a screen reader that this item of a column popup is now the marked one.
void TellScreenReaderOfFocus(QAction* item);

}  // namespace platform
