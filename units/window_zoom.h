#pragma once
#include <cstdint>
#include <numeric>

// How much larger than its template a window that grows is drawn. The
// template's layout, its pixel constants and its hit tests all stay in the
// pixels of units/dialog_units.h ("template pixels"); the window multiplies
// every one of them by the same exact ratio, so marks drawn from pixel
// constants stay on the controls laid out in units at any size.
namespace units {

// num / den, never below 1: a window is never drawn smaller than its template.
struct Zoom {
  int num = 1;
  int den = 1;
  friend constexpr bool operator==(Zoom a, Zoom b) {
    return int64_t{a.num} * b.den == int64_t{b.num} * a.den;
  }
};

// A position or length in template pixels, zoomed: the nearest pixel, halves
// away from zero (as PixelX rounds), so Zoomed(p, 1) == p.
constexpr int Zoomed(int pixels, Zoom zoom) {
  const int64_t twice = 2 * int64_t{pixels} * zoom.num;
  const int64_t divisor = 2 * int64_t{zoom.den};
  const int64_t rounded =
      pixels >= 0 ? (twice + zoom.den) / divisor : -((-twice + zoom.den) / divisor);
  return static_cast<int>(rounded);
}

// The template pixel that zoomed pixel x lies in: the b with
// Zoomed(b) <= x < Zoomed(b + 1), so a click lands where the zoomed control
// it hits was placed. -1 for a point left of or above the window's client.
constexpr int Unzoomed(int x, Zoom zoom) {
  if (x < 0) return -1;
  // Zoomed(b) <= x  <=>  2 b num < den (2x + 1): the largest such b.
  const int64_t numerator = int64_t{zoom.den} * (2 * int64_t{x} + 1);
  return static_cast<int>((numerator - 1) / (2 * int64_t{zoom.num}));
}

// The zoom at which a client of base size fills as much of an area as it can
// without being stretched: the smaller of the two factors, at least 1.
constexpr Zoom FitZoom(int areaWidth, int areaHeight, int baseWidth, int baseHeight) {
  if (baseWidth <= 0 || baseHeight <= 0) return Zoom{};
  const bool widthBinds = int64_t{areaWidth} * baseHeight <= int64_t{areaHeight} * baseWidth;
  Zoom zoom = widthBinds ? Zoom{areaWidth, baseWidth} : Zoom{areaHeight, baseHeight};
  if (zoom.num <= zoom.den) return Zoom{};
  const int divisor = std::gcd(zoom.num, zoom.den);
  return Zoom{zoom.num / divisor, zoom.den / divisor};
}

}  // namespace units
