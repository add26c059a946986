#include "resources/ids.h"
#include "resources/templates.h"

namespace {
using namespace platform;

// The button's face is a picture with no words a screen reader could read,
// so the template names it.
constexpr ControlTemplate kAboutControls[] = {
    {id::about::kFrame, ControlKind::ShadeBox, "", 9, 8, 195, 75, 0},
    {id::about::kText, ControlKind::StaticLeft, "", 16, 13, 175, 65, kBorder},
    {id::about::kNotice, ControlKind::ShadeBox, "", 60, 99, 132, 11, 0},
    {id::about::kOkButton, ControlKind::Button, "Button", 18, 93, 36, 24, kTabStop | kDefault,
     "OK"},
};
}  // namespace

// clang-format off
const platform::DialogTemplate kAboutTemplate = {
    .name = "ABOUT",
    .caption = "About Vespria",
    .x = 33, .y = 40, .width = 211, .height = 123,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kModalFrame,
    .controls = kAboutControls,
};
// clang-format on
