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
  std::array<ControlTemplate, kCellControls + 5> controls{};
  for (int cell = 1; cell <= kCellControls; ++cell) controls[cell - 1] = DayCell(cell);
  const ControlTemplate rest[] = {
      {id::cal::kDayList, ControlKind::ListBox, "", 91, 18, 144, 58, kBorder | kTabStop,
       "Schedule"},
      {id::cal::kColumnHeading, ControlKind::StaticColumns, "Su Mo Tu We Th Fr Sa", 10, 9, 77,
       10, kGroup},
      {id::cal::kGridFrame, ControlKind::ShadeBox, "", 7, 8, 233, 72, 0},
      {id::cal::kDayHeading, ControlKind::StaticCentre, "", 92, 9, 144, 8, kGroup},
      // Below the frame, empty until a sync account is set.
      {id::cal::kSyncStatus, ControlKind::StaticLeft, "", 9, 84, 231, 9, 0, "Sync status"},
  };
  for (int i = 0; i < 5; ++i) controls[kCellControls + i] = rest[i];
  return controls;
}();

// The tab order is the note, OK, Cancel, Help, then the time, so that
// Shift+Tab from the note reaches the time; the repeat's controls stand
// between Help and the time to keep it last. On the dialog they sit below
// the two fields, and the buttons under them all.
constexpr ControlTemplate kNotesControls[] = {
    {id::notes::kNoteField, ControlKind::Edit, "", 33, 26, 101, 12, kBorder | kTabStop},
    {id::kOk, ControlKind::Button, "Button", 5, 90, 32, 20, kTabStop | kDefault},
    {id::kCancel, ControlKind::Button, "Button", 54, 90, 32, 20, kTabStop},
    {id::kHelp, ControlKind::Button, "Button", 148, 90, 36, 24, kTabStop},
    {id::notes::kAllDay, ControlKind::CheckBox, "All day", 78, 12, 50, 10, kTabStop},
    {id::notes::kRepeat, ControlKind::ComboBox, "", 40, 42, 140, 13, kTabStop},
    {id::notes::kUntil, ControlKind::CheckBox, "Until", 10, 59, 30, 10, kTabStop},
    {id::notes::kUntilDate, ControlKind::Edit, "", 42, 58, 50, 12, kBorder | kTabStop,
     "Last day of the repeat"},
    {id::notes::kTimeField, ControlKind::Edit, "", 33, 11, 36, 12, kBorder | kTabStop},
    {id::kNone, ControlKind::StaticLeft, "Time:", 10, 13, 19, 8, 0},
    {id::kNone, ControlKind::StaticLeft, "Note:", 10, 28, 18, 8, 0},
    {id::kNone, ControlKind::StaticLeft, "Repeat:", 10, 44, 28, 8, 0},
    {id::kNone, ControlKind::StaticLeft, "(YYYY-MM-DD)", 96, 60, 60, 8, 0},
    {id::notes::kLine, ControlKind::ShadeLine, "", 0, 80, 190, 36, 0},
    {id::notes::kBox, ControlKind::ShadeBox, "", 6, 8, 178, 66, 0},
};

// Asked when one day of a repeating note is changed, deleted or cut.
constexpr ControlTemplate kRepeatScopeControls[] = {
    {id::scope::kQuestion, ControlKind::StaticLeft, "", 10, 10, 170, 20, 0},
    {id::scope::kOnlyThisDay, ControlKind::Button, "Only this day", 10, 36, 80, 14,
     kTabStop | kDefault},
    {id::scope::kThisAndLater, ControlKind::Button, "This and all later days", 10, 54, 110, 14,
     kTabStop},
    {id::scope::kEveryDay, ControlKind::Button, "Every day", 10, 72, 80, 14, kTabStop},
    {id::kCancel, ControlKind::Button, "Button", 5, 100, 32, 20, kTabStop},
    {id::kHelp, ControlKind::Button, "Button", 148, 100, 36, 24, kTabStop},
    {id::kNone, ControlKind::ShadeLine, "", 0, 92, 190, 36, 0},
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
    .x = 18, .y = 18, .width = 190, .height = 118,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kModalFrame,
    .controls = kNotesControls,
};

const platform::DialogTemplate kRepeatScopeTemplate = {
    .name = "REPEATSCOPE",
    .caption = "Repeating Note",
    .x = 30, .y = 30, .width = 190, .height = 128,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kModalFrame,
    .controls = kRepeatScopeControls,
};
// clang-format on
