#include "calendar/moon_marks.h"

#include "calendar/cell_geometry.h"

namespace calendar {

namespace {

// A mark's box stands one pixel right of its cell's left edge and one pixel
// above its top, the edges rounded to pixels as the window places the cells.
constexpr int kBoxRightOfCell = 1;
constexpr int kBoxAboveCell = 1;
constexpr int kBoxSize = 15;
// The marks were set by eye on the drawn grid: measured from the rounded
// edges, the boxes of the Saturday column sit one pixel further right and
// those of the last row one pixel higher. Kept, so no mark moves.
constexpr int kColumnNudge[7] = {0, 0, 0, 0, 0, 0, 1};
constexpr int kRowNudge[kGridRows] = {0, 0, 0, 0, 0, -1};

// Start x, start y, end x, end y from the box corner, by phase 1..4. Equal rays
// (new and full moon) give the whole circle; the quarters give the right and
// the left side.
constexpr int kMoonArcPoints[4][4] = {
    {0, 8, 0, 8},
    {11, 14, 1, 4},
    {0, 8, 0, 8},
    {14, 4, 4, 14},
};

constexpr int kMarkCount = sizeof(MoonMarks::entries) / sizeof(MoonMarks::entries[0]);

}  // namespace

void ClearMoonMarks(MoonMarks& marks) {
  for (MoonMark& mark : marks.entries) mark = MoonMark{};
}

void AddMoonMark(MoonMarks& marks, const Date& date, int cell) {
  const MoonPhase phase = PhaseOfDay(date);
  if (phase == 0) return;
  for (MoonMark& mark : marks.entries) {
    if (mark.phase == 0) {
      mark.phase = phase;
      mark.cellIndex = static_cast<int16_t>(cell - 1);
      return;
    }
  }
}

int MoonMarkArcs(const MoonMarks& marks, MoonArc out[5]) {
  int count = 0;
  for (int i = 0; i < kMarkCount; ++i) {
    const MoonMark& mark = marks.entries[i];
    // Empty entries draw nothing; a damaged entry must not index past the tables.
    if (mark.phase < 1 || mark.phase > 4 || mark.cellIndex < 0 || mark.cellIndex > 36) continue;
    const DialogRect cell = CellRectUnits(mark.cellIndex + 1);
    const int x = units::PixelX(cell.x) + kBoxRightOfCell + kColumnNudge[mark.cellIndex % 7];
    const int y = units::PixelY(cell.y) - kBoxAboveCell + kRowNudge[mark.cellIndex / 7];
    const int* points = kMoonArcPoints[mark.phase - 1];
    out[count++] = MoonArc{x,
                           y,
                           x + kBoxSize,
                           y + kBoxSize,
                           x + points[0],
                           y + points[1],
                           x + points[2],
                           y + points[3],
                           mark.phase == 1};
  }
  return count;
}

}  // namespace calendar
