#pragma once

// Where the 37 day cells lie, in dialog units and in pixels of the calendar
// window's client area (1.75 px a unit across, 1.625 down).
struct DialogRect {
  int x, y, width, height;
};

inline constexpr double kPixelsPerUnitX = 1.75;
inline constexpr double kPixelsPerUnitY = 1.625;

// Rectangle of cell [1, 37] in dialog units: cells 1..36 are 10 x 11 at
// x = 10 + 11 * column, y = 18 + 10 * row; cell 37 is the wide cell (21, 68, 64, 11).
DialogRect CellRectUnits(int cell);

// Cell [1, 37] whose area holds the pixel (x, y), or 0 for a point between
// cells or outside the grid. Rows overlap by one unit; each row owns the band
// from its top down to the next row's top.
int CellAtPixel(int x, int y);
