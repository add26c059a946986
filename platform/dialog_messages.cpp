#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimerEvent>

#include "platform/controls.h"
#include "platform/dialog.h"

// The response table and the window messages of Dialog.
namespace platform {

void Dialog::OnCommand(int id, std::function<void()> handler) {
  commands_.insert(id, std::move(handler));
}

void Dialog::OnNotify(int controlId, std::function<void(int code)> handler) {
  // A handler for a control the template lacks could never run.
  if (Control(controlId) == nullptr) qWarning("Dialog: no control %d to answer", controlId);
  notifications_.insert(controlId, std::move(handler));
}

bool Dialog::HandlesCommand(int id) const {
  return commands_.contains(id);
}

void Dialog::Command(int id) {
  if (auto it = commands_.constFind(id); it != commands_.constEnd()) {
    // A copy: the handler may replace itself in the table.
    const std::function<void()> handler = it.value();
    handler();
    return;
  }
  // What a modal dialog does with OK and Cancel when nobody answers them.
  if (!executing_) return;
  if (id == kIdOk) {
    if (CanClose()) EndDialog(kResultOk);
  } else if (id == kIdCancel) {
    EndDialog(kResultCancel);
  }
}

void Dialog::Notify(int controlId, int code) {
  if (auto it = notifications_.constFind(controlId); it != notifications_.constEnd()) {
    const std::function<void(int)> handler = it.value();
    handler(code);
    return;
  }
  if (code == kNotifyClick) Command(controlId);
}

void Dialog::PressDefaultButton() {
  // The template's default button, else the OK button; without either, the
  // dialog still hears an OK click.
  QPushButton* button = nullptr;
  for (const auto& [id, widget] : controls_) {
    auto* candidate = qobject_cast<QPushButton*>(widget);
    if (candidate == nullptr) continue;
    if (candidate->property(kTemplateDefault).toBool()) {
      button = candidate;
      break;
    }
    if (id == kIdOk && button == nullptr) button = candidate;
  }
  if (button == nullptr) {
    Notify(kIdOk, kNotifyClick);
  } else if (button->isEnabled()) {
    button->click();
  }
}

bool Dialog::SetTimer(int id, int milliseconds) {
  QBasicTimer*& timer = timers_[id];
  if (timer == nullptr) timer = new QBasicTimer;
  timer->start(milliseconds, this);
  return true;
}

bool Dialog::KillTimer(int id) {
  QBasicTimer* timer = timers_.value(id, nullptr);
  if (timer == nullptr || !timer->isActive()) return false;
  timer->stop();
  return true;
}

void Dialog::timerEvent(QTimerEvent* event) {
  for (auto it = timers_.constBegin(); it != timers_.constEnd(); ++it) {
    if (it.value()->isActive() && it.value()->timerId() == event->timerId()) {
      WMTimer(it.key());
      return;
    }
  }
  QDialog::timerEvent(event);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
    // A modeless window neither closes nor hides on these keys.
    if (executing_ && plain) {
      if (key == Qt::Key_Escape) {
        Notify(kIdCancel, kNotifyClick);
      } else {
        PressDefaultButton();
      }
    }
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Dialog::closeEvent(QCloseEvent* event) {
  if (executing_) {
    // The close box of a modal dialog is its Cancel.
    event->ignore();
    Notify(kIdCancel, kNotifyClick);
    return;
  }
  if (closing_ || CanClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Dialog::reject() {
  if (executing_) Notify(kIdCancel, kNotifyClick);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == room_ && room_ != nullptr && event->type() == QEvent::Resize) FitClientToRoom();
  // A press that no interactive control took lands on the client; the second
  // press of a double click counts as a press too, as it did for the old window.
  if (watched == client_ &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      // In template pixels, where the hit tests were measured.
      const QPoint pos = mouse->position().toPoint();
      WMLButtonDown(units::Unzoomed(pos.x(), zoom_), units::Unzoomed(pos.y(), zoom_));
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace platform
