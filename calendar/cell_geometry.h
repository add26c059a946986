#pragma once
#include "units/dialog_units.h"

namespace calendar {

// Where the 37 day cells lie, in dialog units and in pixels of the calendar
// window's client area (at the scale of units/dialog_units.h).
struct DialogRect {
  int x, y, width, height;
};

inline constexpr double kPixelsPerUnitX = units::kUnitX;
inline constexpr double kPixelsPerUnitY = units::kUnitY;

inline constexpr int kGridLeft = 10;    // units, left edge of the Sunday column
inline constexpr int kGridTop = 18;     // units, top of the first row
inline constexpr int kColumnStep = 11;  // cells are 10 wide, so a 1-unit gap separates columns
inline constexpr int kRowStep = 10;     // cells are 11 high, so neighbouring rows overlap by 1
inline constexpr int kGridRows = 6;

// Rectangle of cell [1, 37] in dialog units: cells 1..36 are 10 x 11 at
// x = 10 + 11 * column, y = 18 + 10 * row; cell 37 is the wide cell (21, 68, 64, 11),
// the rest of the sixth row. {0, 0, 0, 0} for any other number. The window's
// template places its day cells with this, so the hit test can never drift from them.
constexpr DialogRect CellRectUnits(int cell) {
  if (cell == 37) return DialogRect{21, 68, 64, 11};
  if (cell < 1 || cell > 37) return DialogRect{0, 0, 0, 0};
  return DialogRect{kGridLeft + kColumnStep * ((cell - 1) % 7),
                    kGridTop + kRowStep * ((cell - 1) / 7), 10, 11};
}

// Cell [1, 37] whose area holds the pixel (x, y), or 0 for a point between
// cells or outside the grid. Cell 37 answers in the Monday column of the last
// row only, where its day stands; the rest of that row is blank. Rows overlap by one unit; each row
// owns the band from its top down to the next row's top.
int CellAtPixel(int x, int y);

}  // namespace calendar
