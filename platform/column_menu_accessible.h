#pragma once

class QMenu;

namespace platform {

// Makes the items of a popup laid out in columns visible to screen readers:
// the popup reads as a menu of its items, each named by its text, and a
// reader is told which item is marked as the mark moves. Call once its panel
// is in place.
void InstallColumnMenuAccessibility(QMenu* menu);

}  // namespace platform
