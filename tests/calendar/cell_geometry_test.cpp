#include "calendar/cell_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calendar;

namespace {

// The pixels of a cell, inclusive, computed in floating point: pixel p covers
// [p, p + 1) and belongs to a cell when its centre p + 0.5 lies in the cell's
// half-open band. Rows 0 to 4 own their top 10 units, the last row all 11.
struct PixelBox {
  int left, right, top, bottom;
};

int FirstPixel(double edge) {
  return static_cast<int>(std::ceil(edge - 0.5));
}

PixelBox OwnedPixels(int cell) {
  const DialogRect r = CellRectUnits(cell);
  const bool lastRow = r.y >= 68;
  const int ownedHeight = lastRow ? r.height : 10;
  const int ownedWidth = cell == 37 ? 10 : r.width;  // the wide cell's day column
  return PixelBox{
      FirstPixel(r.x * kPixelsPerUnitX), FirstPixel((r.x + ownedWidth) * kPixelsPerUnitX) - 1,
      FirstPixel(r.y * kPixelsPerUnitY), FirstPixel((r.y + ownedHeight) * kPixelsPerUnitY) - 1};
}

int Row(int cell) {
  return (cell - 1) / 7;
}
int Column(int cell) {
  return (cell - 1) % 7;
}

// The cell directly below a point of `cell` at its horizontal centre.
int CellBelow(int cell) {
  if (cell == 37 || Row(cell) == 5) return 0;
  if (Row(cell) < 4) return cell + 7;
  // Under the last row's Monday column lies the wide cell's day; further right, blanks.
  return Column(cell) == 0 ? 36 : Column(cell) == 1 ? 37 : 0;
}

TEST(CellRectUnits, NarrowCellsStepElevenAcrossAndTenDown) {
  struct Case {
    int cell, x, y;
  };
  for (const Case& c : {Case{1, 10, 18}, Case{2, 21, 18}, Case{7, 76, 18}, Case{8, 10, 28},
                        Case{15, 10, 38}, Case{29, 10, 58}, Case{35, 76, 58}, Case{36, 10, 68}}) {
    const DialogRect r = CellRectUnits(c.cell);
    EXPECT_EQ(r.x, c.x) << c.cell;
    EXPECT_EQ(r.y, c.y) << c.cell;
    EXPECT_EQ(r.width, 10) << c.cell;
    EXPECT_EQ(r.height, 11) << c.cell;
  }
  const DialogRect wide = CellRectUnits(37);
  EXPECT_EQ(wide.x, 21);
  EXPECT_EQ(wide.y, 68);
  EXPECT_EQ(wide.width, 64);
  EXPECT_EQ(wide.height, 11);
}

TEST(CellAtPixel, CentreOfEachCellRectMapsBack) {
  for (int cell = 1; cell <= 37; ++cell) {
    const DialogRect r = CellRectUnits(cell);
    const int width = cell == 37 ? 10 : r.width;  // the wide cell's day column
    const double x = (r.x + width / 2.0) * kPixelsPerUnitX;
    const double y = (r.y + r.height / 2.0) * kPixelsPerUnitY;
    EXPECT_EQ(CellAtPixel(static_cast<int>(x), static_cast<int>(y)), cell) << cell;
  }
}

TEST(CellAtPixel, EdgesOfEveryCell) {
  for (int cell = 1; cell <= 37; ++cell) {
    const PixelBox box = OwnedPixels(cell);
    const int midX = (box.left + box.right) / 2;
    const int midY = (box.top + box.bottom) / 2;
    SCOPED_TRACE(cell);
    EXPECT_EQ(CellAtPixel(box.left, midY), cell);
    EXPECT_EQ(CellAtPixel(box.right, midY), cell);
    EXPECT_EQ(CellAtPixel(midX, box.top), cell);
    EXPECT_EQ(CellAtPixel(midX, box.bottom), cell);
    EXPECT_EQ(CellAtPixel(box.left, box.top), cell);
    EXPECT_EQ(CellAtPixel(box.right, box.bottom), cell);
    // Across, a gap or the edge of the grid lies on either side.
    EXPECT_EQ(CellAtPixel(box.left - 1, midY), 0);
    EXPECT_EQ(CellAtPixel(box.right + 1, midY), 0);
    // Down, the rows meet without a gap.
    EXPECT_EQ(CellAtPixel(midX, box.bottom + 1), CellBelow(cell));
    if (Row(cell) == 0) {
      EXPECT_EQ(CellAtPixel(midX, box.top - 1), 0);
    }
  }
}

TEST(CellAtPixel, RowsLieSixteenAndAQuarterPixelsApart) {
  // The first column's cells begin at y = 29.25, 45.5, 61.75, 78, 94.25, 110.5.
  struct Case {
    int y, cell;
  };
  for (const Case& c : {Case{28, 0}, Case{29, 1}, Case{44, 1}, Case{45, 8}, Case{60, 8},
                        Case{61, 8}, Case{62, 15}, Case{77, 15}, Case{78, 22}, Case{93, 22},
                        Case{94, 29}, Case{109, 29}, Case{110, 36}, Case{127, 36}, Case{128, 0}}) {
    EXPECT_EQ(CellAtPixel(26, c.y), c.cell) << c.y;
  }
}

TEST(CellAtPixel, ColumnsAndTheGapsBetweenThem) {
  // Columns begin 19.25 px apart; each is followed by a 1.75 px gap.
  struct Case {
    int x, cell;
  };
  for (const Case& c :
       {Case{16, 0}, Case{17, 1}, Case{34, 1}, Case{35, 0}, Case{36, 0}, Case{37, 2}, Case{53, 2},
        Case{54, 0}, Case{56, 3}, Case{132, 0}, Case{133, 7}, Case{149, 7}, Case{150, 0}}) {
    EXPECT_EQ(CellAtPixel(c.x, 35), c.cell) << c.x;
  }
}

TEST(CellAtPixel, TheWideCellAnswersInTheMondayColumnOnly) {
  // Its day stands in the Monday column (21 to 31 units, pixels 37 to 53).
  for (int x = 37; x <= 53; ++x) ASSERT_EQ(CellAtPixel(x, 116), 37) << x;
  // The blank rest of the last row selects nothing.
  for (int x = 54; x <= 160; ++x) ASSERT_EQ(CellAtPixel(x, 116), 0) << x;
  EXPECT_EQ(CellAtPixel(36, 116), 0);
  EXPECT_EQ(CellAtPixel(34, 116), 36);
}

TEST(CellAtPixel, OutsideTheGrid) {
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{0, 0}, Case{-5, 35}, Case{26, -1}, Case{5, 35}, Case{200, 35},
                        Case{26, 200}, Case{80, 20}, Case{150, 120}, Case{1000, 1000}}) {
    EXPECT_EQ(CellAtPixel(c.x, c.y), 0) << c.x << "," << c.y;
  }
}

TEST(CellAtPixel, MoonMarkBoxesSitOnTheirCells) {
  // The centres of the 15 x 15 mark boxes, drawn at fixed pixel origins.
  const int originX[7] = {14, 33, 52, 71, 91, 110, 130};
  const int originY[6] = {18, 35, 51, 67, 83, 99};
  for (int index = 0; index < 37; ++index) {
    const int x = originX[index % 7] + 5 + 7;
    const int y = originY[index / 7] + 10 + 7;
    EXPECT_EQ(CellAtPixel(x, y), index + 1) << index;
  }
}

}  // namespace
