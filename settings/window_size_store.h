#pragma once
#include <QSize>

#include "settings/settings_save.h"

// The calendar window's size as it was last closed, kept between runs (QSettings).
struct WindowSizeSetting {
  QSize size;              // the window's normal size; invalid: none kept
  bool maximized = false;  // closed maximized: it opens so again, over that size
};

// Where it is kept: one group, a key for each.
inline constexpr const char* kWindowGroup = "CalendarWindow";
inline constexpr const char* kWindowWidthKey = "Width";
inline constexpr const char* kWindowHeightKey = "Height";
inline constexpr const char* kWindowMaximizedKey = "Maximized";

// The size kept, brought within [smallest, largest] (a smaller screen than
// the last one, a hand-edited file); no size (invalid) when none is kept or
// what is kept is not a pair of positive numbers: the window then opens at
// its template's size.
WindowSizeSetting LoadWindowSize(QSize smallest, QSize largest);

// Writes it at once.
SettingsSave SaveWindowSize(const WindowSizeSetting& window);
