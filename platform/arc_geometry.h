#pragma once
#include <QRect>

#include "platform/drawing.h"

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

}  // namespace platform
