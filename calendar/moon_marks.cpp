#include "calendar/moon_marks.h"

namespace calendar {

namespace {

// Pixel origin of each grid column and row; they fit the day cells of the
// calendar window at 1.75 px a unit across and 1.625 down.
constexpr int kCellOriginX[7] = {14, 33, 52, 71, 91, 110, 130};
constexpr int kCellOriginY[6] = {18, 35, 51, 67, 83, 99};
constexpr int kBoxOffsetX = 5;
constexpr int kBoxOffsetY = 10;
constexpr int kBoxSize = 15;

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

void AddMoonMark(MoonMarks& marks, int year, int month, int day, int cell) {
  const MoonPhase phase = PhaseOfDay(year, month, day);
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
    const int x = kCellOriginX[mark.cellIndex % 7] + kBoxOffsetX;
    const int y = kCellOriginY[mark.cellIndex / 7] + kBoxOffsetY;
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
