#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <cctype>
#include <vector>

#include "platform/dialog.h"

// The accelerator table sees every key before any widget of the main window:
// the application-wide event filter runs before focus handling (Tab), the list
// box (PgUp, PgDn) and the edit keys (Insert, Delete).
namespace platform {
namespace {

unsigned ModifierBits(Qt::KeyboardModifiers modifiers) {
  unsigned bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kShift;
  if (modifiers & Qt::ControlModifier) bits |= kCtrl;
  if (modifiers & Qt::AltModifier) bits |= kAlt;
  return bits;
}

bool KeyMatches(const Accelerator& accelerator, int key) {
  switch (accelerator.key) {
    case Key::PageUp:
      return key == Qt::Key_PageUp;
    case Key::PageDown:
      return key == Qt::Key_PageDown;
    case Key::Tab:
      // Qt reports Shift+Tab as Backtab.
      return key == Qt::Key_Tab || (key == Qt::Key_Backtab && (accelerator.modifiers & kShift));
    case Key::Insert:
      return key == Qt::Key_Insert;
    case Key::Delete:
      return key == Qt::Key_Delete;
    case Key::F1:
      return key == Qt::Key_F1;
    case Key::F4:
      return key == Qt::Key_F4;
    case Key::F5:
      return key == Qt::Key_F5;
    case Key::Letter:
      return key ==
             Qt::Key_A + (std::toupper(static_cast<unsigned char>(accelerator.letter)) - 'A');
  }
  return false;
}

class AcceleratorFilter : public QObject {
 public:
  AcceleratorFilter(Dialog* mainWindow, AcceleratorTable table)
      : QObject(mainWindow), main_(mainWindow), table_(table.begin(), table.end()) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || main_ == nullptr) return false;
    if (!main_->isActiveWindow() || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
      return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const unsigned modifiers = ModifierBits(key->modifiers());
    for (const Accelerator& accelerator : table_) {
      if (accelerator.modifiers == modifiers && KeyMatches(accelerator, key->key())) {
        main_->Command(accelerator.command);
        return true;
      }
    }
    return false;
  }

 private:
  QPointer<Dialog> main_;
  std::vector<Accelerator> table_;
};

QPointer<AcceleratorFilter>& Installed() {
  static QPointer<AcceleratorFilter> filter;
  return filter;
}

}  // namespace

void InstallAccelerators(Dialog* mainWindow, AcceleratorTable table) {
  // One table for the application, as there is one main window.
  delete Installed().data();
  Installed() = new AcceleratorFilter(mainWindow, table);
  qApp->installEventFilter(Installed().data());
}

}  // namespace platform
