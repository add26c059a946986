#include "calendar/cell_geometry.h"

namespace calendar {

namespace {

// [0, 5]
int RowOf(int cell) {
  return (cell - 1) / 7;
}

// Pixel (x, y) covers [x, x + 1) x [y, y + 1) and belongs to a cell when its
// centre lies in the cell's half-open [left, right) x [top, bottom) band.
// Exact in integers: x + 1/2 >= (p / q) u <=> 2qx + q >= 2pu, for p pixels every q units.
bool CentreAtOrPast(int pixel, int unit, units::Scale scale) {
  return 2 * scale.units * pixel + scale.units >= 2 * scale.pixels * unit;
}
bool CentreAtOrRightOf(int x, int unit) {
  return CentreAtOrPast(x, unit, units::kScaleX);
}
bool CentreAtOrBelow(int y, int unit) {
  return CentreAtOrPast(y, unit, units::kScaleY);
}

}  // namespace

int CellAtPixel(int x, int y) {
  for (int cell = 1; cell <= 37; ++cell) {
    const DialogRect rect = CellRectUnits(cell);
    // The wide last cell shows its day in the Monday column only; the rest of
    // the row is blank.
    const int width = cell == 37 ? CellRectUnits(2).width : rect.width;
    const int row = RowOf(cell);
    // A row gives up its overlapping bottom unit to the row below it.
    const int bottom = row + 1 < kGridRows ? kGridTop + kRowStep * (row + 1) : rect.y + rect.height;
    if (CentreAtOrRightOf(x, rect.x) && !CentreAtOrRightOf(x, rect.x + width) &&
        CentreAtOrBelow(y, rect.y) && !CentreAtOrBelow(y, bottom)) {
      return cell;
    }
  }
  return 0;
}

}  // namespace calendar
