// The window's size, kept from one run to the next.
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "settings/window_size_store.h"
#include "shell/cal_window.h"

void TCalWindow::RestoreWindowSize() {
  // The smallest the window can be: the template's size with the menu bar.
  layout()->activate();
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QSize largest = screen != nullptr ? screen->availableSize() : QSize(1 << 14, 1 << 14);
  const WindowSizeSetting kept = LoadWindowSize(minimumSizeHint(), largest);
  if (!kept.size.isValid()) return;
  resize(kept.size);
  if (kept.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TCalWindow::KeepWindowSize() {
  const bool maximized = isMaximized();
  // Maximized, the size to come back to is the one it had before.
  const QSize normal = maximized && normalGeometry().isValid() ? normalGeometry().size() : size();
  // Not worth a question at quitting: nothing the user wrote is lost.
  (void)SaveWindowSize(WindowSizeSetting{normal, maximized});
}
