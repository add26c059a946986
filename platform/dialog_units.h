#pragma once

// One dialog unit in logical pixels: fixed, so the pixel constants of the
// drawings land on the controls laid out in units. Plain C++, so the core's
// geometry can use it too.
namespace platform {

inline constexpr double kUnitX = 1.75;
inline constexpr double kUnitY = 1.625;

}  // namespace platform
