/*
 * Pushes a wait cursor on Qt's override stack and pops it on destruction, so nested ones balance.
 */
#include "platform/wait_cursor.h"

#include <QApplication>

namespace platform {

WaitCursor::WaitCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace platform
