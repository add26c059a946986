/*
 * Keeps the window's size and maximized flag in one QSettings group, under the same keys for
 * loading and saving; saving syncs before it reads the status, so a failed write shows in the
 * result.
 */
#include "settings/window_size_store.h"

#include <QSettings>

#include "settings/settings_save.h"

WindowSizeSetting LoadWindowSize(QSize smallest, QSize largest) {
  QSettings settings;
  settings.beginGroup(kWindowGroup);
  bool widthOk = false;
  bool heightOk = false;
  const int width = settings.value(kWindowWidthKey).toInt(&widthOk);
  const int height = settings.value(kWindowHeightKey).toInt(&heightOk);
  WindowSizeSetting window;
  // A missing key gives an invalid QVariant, whose toInt sets its flag to false, so a first run
  // returns here with the invalid size.
  if (!widthOk || !heightOk || width <= 0 || height <= 0) return window;
  // The smallest wins over a screen smaller than the window can be.
  window.size = QSize(width, height).boundedTo(largest).expandedTo(smallest);
  window.maximized = settings.value(kWindowMaximizedKey, false).toBool();
  return window;
}

SettingsSave SaveWindowSize(const WindowSizeSetting& window) {
  QSettings settings;
  settings.beginGroup(kWindowGroup);
  settings.setValue(kWindowWidthKey, window.size.width());
  settings.setValue(kWindowHeightKey, window.size.height());
  settings.setValue(kWindowMaximizedKey, window.maximized);
  settings.endGroup();
  settings.sync();
  return SettingsSaveOf(settings);
}
