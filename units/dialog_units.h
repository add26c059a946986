#pragma once
#include <cmath>

// One dialog unit in logical pixels: fixed, so the pixel constants of the
// drawings land on the controls laid out in units. Plain C++ with nothing of
// the core or the window layer, so the core's geometry and the window layer
// both take the scale from here.
namespace units {

// The scale as an exact ratio, for integer arithmetic: `pixels` pixels every
// `units` dialog units.
struct Scale {
  int pixels;
  int units;
};
inline constexpr Scale kScaleX{7, 4};   // 1.75 px a unit across
inline constexpr Scale kScaleY{13, 8};  // 1.625 px a unit down

inline constexpr double kUnitX = static_cast<double>(kScaleX.pixels) / kScaleX.units;
inline constexpr double kUnitY = static_cast<double>(kScaleY.pixels) / kScaleY.units;

// The pixel a position in dialog units lands on: the nearest one, halves away
// from zero. The window places every control edge this way.
inline int PixelX(int dialogUnits) {
  return static_cast<int>(std::lround(dialogUnits * kUnitX));
}
inline int PixelY(int dialogUnits) {
  return static_cast<int>(std::lround(dialogUnits * kUnitY));
}

}  // namespace units
