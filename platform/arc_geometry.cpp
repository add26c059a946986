#include "platform/arc_geometry.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr int kFullCircle = 360 * 16;

// The ellipse's own parameter angle (what Qt takes) of the point where the
// ray from the centre towards (x, y) meets it, in 1/16 degree. Screen y grows
// downward, so it is negated to get counterclockwise angles.
int ParameterAngle(double halfWidth, double halfHeight, double dx, double dy) {
  const double t = std::atan2(halfWidth * -dy, halfHeight * dx);
  return static_cast<int>(std::lround(t * 180.0 / std::numbers::pi * 16.0));
}

}  // namespace

QtArc ToQtArc(const ArcShape& arc) {
  const int width = arc.right - arc.left;
  const int height = arc.bottom - arc.top;
  // A 1-pixel pen on QRect(x, y, w, h) covers w + 1 pixels; the old call
  // covered right - left, so the Qt rectangle is one pixel smaller.
  const QRect rect(arc.left, arc.top, width - 1, height - 1);
  const double cx = arc.left + width / 2.0;
  const double cy = arc.top + height / 2.0;
  const double a = width / 2.0;
  const double b = height / 2.0;
  const int start = ParameterAngle(a, b, arc.startX - cx, arc.startY - cy);
  const int end = ParameterAngle(a, b, arc.endX - cx, arc.endY - cy);
  int span = ((end - start) % kFullCircle + kFullCircle) % kFullCircle;
  if (span == 0) span = kFullCircle;
  return QtArc{rect, start, span};
}

ArcShape ZoomedArc(const ArcShape& arc, units::Zoom zoom) {
  const auto z = [zoom](int pixels) { return units::Zoomed(pixels, zoom); };
  return ArcShape{z(arc.left),   z(arc.top),  z(arc.right), z(arc.bottom), z(arc.startX),
                  z(arc.startY), z(arc.endX), z(arc.endY),  arc.rgb};
}

int ZoomedPenWidth(units::Zoom zoom) {
  return units::Zoomed(1, zoom);
}

}  // namespace platform
