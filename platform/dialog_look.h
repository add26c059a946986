#pragma once
#include <QFont>
#include <QPalette>
#include <QRect>

#include "units/window_zoom.h"

// The grey, lightly chiselled look shared by every dialog and its controls.
namespace platform {

// The stand-in for 8-point "MS Sans Serif": a clean sans face at a pixel size
// whose line fits an 8-unit (13 px) static; a zoomed window's is as much larger.
QFont DialogFont(units::Zoom zoom = {});
QPalette DialogPalette();

// Dialog units to logical pixels, in a window drawn at zoom. Edges are
// rounded, not sizes, so controls that touch in units touch in pixels too.
QRect UnitRect(int x, int y, int width, int height, units::Zoom zoom = {});
QSize UnitSize(int width, int height, units::Zoom zoom = {});

}  // namespace platform
