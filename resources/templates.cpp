#include "resources/templates.h"

namespace {
using namespace platform;

// Day cells 101..136 lie 11 units apart across and 10 down; 137 is the wide
// last cell. The frame shares id 103 with a day cell and comes after the
// cells, so a lookup of 103 always finds the cell.
constexpr ControlTemplate kCalControls[] = {
    {101, ControlKind::StaticCentre, "", 10, 18, 10, 11, 0},
    {102, ControlKind::StaticCentre, "", 21, 18, 10, 11, 0},
    {103, ControlKind::StaticCentre, "", 32, 18, 10, 11, 0},
    {104, ControlKind::StaticCentre, "", 43, 18, 10, 11, 0},
    {105, ControlKind::StaticCentre, "", 54, 18, 10, 11, 0},
    {106, ControlKind::StaticCentre, "", 65, 18, 10, 11, 0},
    {107, ControlKind::StaticCentre, "", 76, 18, 10, 11, 0},
    {108, ControlKind::StaticCentre, "", 10, 28, 10, 11, 0},
    {109, ControlKind::StaticCentre, "", 21, 28, 10, 11, 0},
    {110, ControlKind::StaticCentre, "", 32, 28, 10, 11, 0},
    {111, ControlKind::StaticCentre, "", 43, 28, 10, 11, 0},
    {112, ControlKind::StaticCentre, "", 54, 28, 10, 11, 0},
    {113, ControlKind::StaticCentre, "", 65, 28, 10, 11, 0},
    {114, ControlKind::StaticCentre, "", 76, 28, 10, 11, 0},
    {115, ControlKind::StaticCentre, "", 10, 38, 10, 11, 0},
    {116, ControlKind::StaticCentre, "", 21, 38, 10, 11, 0},
    {117, ControlKind::StaticCentre, "", 32, 38, 10, 11, 0},
    {118, ControlKind::StaticCentre, "", 43, 38, 10, 11, 0},
    {119, ControlKind::StaticCentre, "", 54, 38, 10, 11, 0},
    {120, ControlKind::StaticCentre, "", 65, 38, 10, 11, 0},
    {121, ControlKind::StaticCentre, "", 76, 38, 10, 11, 0},
    {122, ControlKind::StaticCentre, "", 10, 48, 10, 11, 0},
    {123, ControlKind::StaticCentre, "", 21, 48, 10, 11, 0},
    {124, ControlKind::StaticCentre, "", 32, 48, 10, 11, 0},
    {125, ControlKind::StaticCentre, "", 43, 48, 10, 11, 0},
    {126, ControlKind::StaticCentre, "", 54, 48, 10, 11, 0},
    {127, ControlKind::StaticCentre, "", 65, 48, 10, 11, 0},
    {128, ControlKind::StaticCentre, "", 76, 48, 10, 11, 0},
    {129, ControlKind::StaticCentre, "", 10, 58, 10, 11, 0},
    {130, ControlKind::StaticCentre, "", 21, 58, 10, 11, 0},
    {131, ControlKind::StaticCentre, "", 32, 58, 10, 11, 0},
    {132, ControlKind::StaticCentre, "", 43, 58, 10, 11, 0},
    {133, ControlKind::StaticCentre, "", 54, 58, 10, 11, 0},
    {134, ControlKind::StaticCentre, "", 65, 58, 10, 11, 0},
    {135, ControlKind::StaticCentre, "", 76, 58, 10, 11, 0},
    {136, ControlKind::StaticCentre, "", 10, 68, 10, 11, 0},
    {137, ControlKind::StaticLeft, "", 21, 68, 64, 11, 0},
    {150, ControlKind::ListBox, "", 91, 18, 144, 58, kBorder | kTabStop},
    {99, ControlKind::StaticLeft, "Su Mo Tu We Th Fr Sa", 10, 9, 77, 10, kGroup},
    {103, ControlKind::ShadeBox, "", 7, 8, 233, 72, 0},
    {151, ControlKind::StaticCentre, "", 92, 9, 144, 8, kGroup},
};

// The note field comes first in the tab order.
constexpr ControlTemplate kNotesControls[] = {
    {202, ControlKind::Edit, "", 33, 26, 101, 12, kBorder | kTabStop},
    {1, ControlKind::Button, "Button", 5, 58, 32, 20, kTabStop | kDefault},
    {2, ControlKind::Button, "Button", 54, 58, 32, 20, kTabStop},
    {998, ControlKind::Button, "Button", 103, 58, 36, 24, kTabStop},
    {201, ControlKind::Edit, "", 33, 11, 36, 12, kBorder | kTabStop},
    {-1, ControlKind::StaticLeft, "Time:", 10, 13, 19, 8, 0},
    {-1, ControlKind::StaticLeft, "Note:", 10, 28, 18, 8, 0},
    {103, ControlKind::ShadeLine, "", 0, 48, 145, 36, 0},
    {104, ControlKind::ShadeBox, "", 6, 8, 133, 33, 0},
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
