#pragma once
#include <QRect>

#include "platform/drawing.h"
#include "units/window_zoom.h"

namespace platform {

// An arc in QPainter::drawArc terms: angles in 1/16 degree, counterclockwise
// on screen, span in (0, 5760].
struct QtArc {
  QRect rect;
  int startAngle;
  int spanAngle;
};

// Translates the old Arc call: the box covers left..right-1 and top..bottom-1,
// and the arc runs counterclockwise from the ray through the start point to
// the ray through the end point; equal rays give the whole ellipse.
QtArc ToQtArc(const ArcShape& arc);

// The arc in a window drawn at zoom: every corner and point zoomed as the
// controls' edges are, so it stays where it was over them.
ArcShape ZoomedArc(const ArcShape& arc, units::Zoom zoom);
// The pen's width at zoom: 1 in the template's pixels, never thinner.
int ZoomedPenWidth(units::Zoom zoom);

}  // namespace platform
