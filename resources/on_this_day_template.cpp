#include "resources/on_this_day_template.h"

#include "resources/ids.h"

namespace {
using namespace platform;
namespace onthisday = id::onthisday;

// The list first, so it takes the keys; then the buttons, as in the other dialogs.
constexpr ControlTemplate kOnThisDayControls[] = {
    {onthisday::kNotes, ControlKind::ListBox, "", 8, 20, 212, 92, kBorder | kTabStop,
     "Notes on this day in earlier years"},
    {id::kOk, ControlKind::Button, "Button", 20, 122, 32, 20, kTabStop | kDefault},
    {id::kCancel, ControlKind::Button, "Button", 96, 122, 32, 20, kTabStop},
    {id::kHelp, ControlKind::Button, "Button", 172, 122, 36, 24, kTabStop},
    {onthisday::kHeading, ControlKind::StaticLeft, "", 8, 8, 212, 8, kGroup},
    {id::kNone, ControlKind::ShadeLine, "", -1, 116, 230, 2, 0},
};
}  // namespace

// clang-format off
const platform::DialogTemplate kOnThisDayTemplate = {
    .name = "ONTHISDAY",
    .caption = "On This Day",
    .x = 30, .y = 30, .width = 228, .height = 150,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kModalFrame,
    .controls = kOnThisDayControls,
};
// clang-format on
