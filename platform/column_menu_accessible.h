#pragma once

class QAction;
class QMenu;

namespace platform {

// Makes the items of a popup laid out in columns visible to screen readers:
// the popup reads as a menu of its items, each named by its text. Call once
// its panel is in place.
void InstallColumnMenuAccessibility(QMenu* menu);

// Tells a screen reader that this item of a column popup is now the marked one.
void TellScreenReaderOfFocus(QAction* item);

}  // namespace platform
