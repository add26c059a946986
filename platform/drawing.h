#pragma once
#include <cstdint>

namespace platform {

// An arc of the ellipse inscribed in (left, top)-(right, bottom), drawn
// counterclockwise from the ray through the start point to the ray through the
// end point; the whole ellipse when both rays coincide. Null brush, pen of width 1.
struct ArcShape {
  int left, top, right, bottom;
  int startX, startY, endX, endY;
  uint32_t rgb;  // 0xRRGGBB
};

}  // namespace platform
