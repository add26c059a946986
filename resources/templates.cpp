#include "resources/templates.h"

#include <array>

#include "calendar/cell_geometry.h"
#include "resources/ids.h"

namespace {
using namespace platform;

constexpr int kCellControls = 37;

// Day cell [1, 37] as control Cell(cell), where the click hit test looks for
// it; 137, the wide last cell, is left aligned.
constexpr ControlTemplate DayCell(int cell) {
  const calendar::DialogRect r = calendar::CellRectUnits(cell);
  const ControlKind kind = cell == 37 ? ControlKind::StaticLeft : ControlKind::StaticCentre;
  return {id::cal::Cell(cell), kind, "", r.x, r.y, r.width, r.height, 0};
}

// The frame shares id 103 with a day cell and comes after the cells, so a
// lookup of 103 always finds the cell.
constexpr auto kCalControls = [] {
  std::array<ControlTemplate, kCellControls + 4> controls{};
  for (int cell = 1; cell <= kCellControls; ++cell) controls[cell - 1] = DayCell(cell);
  const ControlTemplate rest[] = {
      {id::cal::kDayList, ControlKind::ListBox, "", 91, 18, 144, 58, kBorder | kTabStop,
       "Schedule"},
      {id::cal::kColumnHeading, ControlKind::StaticColumns, "Su Mo Tu We Th Fr Sa", 10, 9, 77,
       10, kGroup},
      {id::cal::kGridFrame, ControlKind::ShadeBox, "", 7, 8, 233, 72, 0},
      {id::cal::kDayHeading, ControlKind::StaticCentre, "", 92, 9, 144, 8, kGroup},
  };
  for (int i = 0; i < 4; ++i) controls[kCellControls + i] = rest[i];
  return controls;
}();

// The note field comes first in the tab order.
constexpr ControlTemplate kNotesControls[] = {
    {id::notes::kNoteField, ControlKind::Edit, "", 33, 26, 101, 12, kBorder | kTabStop},
    {id::kOk, ControlKind::Button, "Button", 5, 58, 32, 20, kTabStop | kDefault},
    {id::kCancel, ControlKind::Button, "Button", 54, 58, 32, 20, kTabStop},
    {id::kHelp, ControlKind::Button, "Button", 103, 58, 36, 24, kTabStop},
    {id::notes::kTimeField, ControlKind::Edit, "", 33, 11, 36, 12, kBorder | kTabStop},
    {id::kNone, ControlKind::StaticLeft, "Time:", 10, 13, 19, 8, 0},
    {id::kNone, ControlKind::StaticLeft, "Note:", 10, 28, 18, 8, 0},
    {id::notes::kLine, ControlKind::ShadeLine, "", 0, 48, 145, 36, 0},
    {id::notes::kBox, ControlKind::ShadeBox, "", 6, 8, 133, 33, 0},
};
}  // namespace

// One line a group of fields reads better than one line a field.
// clang-format off
const platform::DialogTemplate kCalTemplate = {
    .name = "CAL",
    .caption = "Vespria",
    .x = 19, .y = 31, .width = 246, .height = 99,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSizingFrame | kMinMaxBoxes,
    .controls = kCalControls,
};

const platform::DialogTemplate kNotesTemplate = {
    .name = "NOTES",
    .caption = "Enter Time and Note",
    .x = 18, .y = 18, .width = 145, .height = 86,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kModalFrame,
    .controls = kNotesControls,
};
// clang-format on
