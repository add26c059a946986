// The visible controls a user can reach with the keyboard that a screen
// reader could not name: each told by its class.
#pragma once
#include <QAccessible>
#include <QWidget>
#include <string>
#include <vector>

inline std::vector<std::string> UnnamedFocusableControls(const QWidget* dialog) {
  std::vector<std::string> unnamed;
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty()) {
      unnamed.push_back(control->metaObject()->className());
    }
  }
  return unnamed;
}
