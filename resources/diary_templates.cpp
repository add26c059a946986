/*
 * Lays out the two diary dialogs as constant data: each control table lists rows of identifier,
 * kind, text, position, size and flags, some with a spoken name last, and a dialog template takes
 * its table through .controls. Positions count from the dialog's upper left corner, so moving a
 * frame does not move what stands in it. In the entry dialog the text and the list beside it share
 * top 35 and height 96, inside frames that run from 22 to 135; keep them in step. Frames and lines
 * carry kNone, so their identifier cannot tell one from another.
 */
#include "resources/diary_templates.h"

#include "resources/ids.h"

namespace {
using namespace platform;
namespace entries = id::entries;
namespace search = id::search;

// The bar of small buttons across the top, then the text; template order is tab order.
constexpr ControlTemplate kEntriesControls[] = {
    {entries::kText, ControlKind::MultiLineEdit, "", 12, 35, 257, 96, kBorder | kTabStop,
     "Diary text"},
    {id::kOk, ControlKind::Button, "Button", 68, 152, 32, 20, kTabStop | kDefault},
    {id::kCancel, ControlKind::Button, "Button", 122, 152, 32, 20, kTabStop},
    {id::kHelp, ControlKind::Button, "Button", 178, 152, 36, 24, kTabStop},
    {id::kNone, ControlKind::ShadeBox, "", 0, 0, 284, 13, 0},
    {entries::kSearch, ControlKind::Button, "  Search...", 0, 0, 37, 12, kTabStop},
    {entries::kAgain, ControlKind::Button, "Again", 37, 0, 37, 12, kTabStop},
    {entries::kNextHit, ControlKind::Button, "<<", 210, 0, 17, 12, kTabStop, "Later found day"},
    {entries::kPreviousHit, ControlKind::Button, ">>", 227, 0, 17, 12, kTabStop,
     "Earlier found day"},
    {entries::kOrigin, ControlKind::Button, "Origin", 244, 0, 37, 12, kTabStop},
    {id::kNone, ControlKind::ShadeLine, "", -1, 144, 283, 2, 0},
    {id::kNone, ControlKind::ShadeBox, "", 8, 22, 266, 113, 0},
    {entries::kHeading, ControlKind::StaticLeft, "", 15, 24, 244, 8, kGroup},
    // Beside the text, in a column the window grew by: the bar and the line
    // below go on over it, and its list is the last stop of the tab order.
    {id::kNone, ControlKind::ShadeBox, "", 284, 0, 152, 13, 0},
    {id::kNone, ControlKind::ShadeLine, "", 282, 144, 154, 2, 0},
    {id::kNone, ControlKind::ShadeBox, "", 280, 22, 148, 113, 0},
    {id::kNone, ControlKind::StaticLeft, "On this day:", 287, 24, 130, 8, kGroup},
    {entries::kOnThisDay, ControlKind::ListBox, "", 287, 35, 134, 96, kBorder | kTabStop,
     "On this day"},
};

// Three groups of radio buttons (period, direction, phrase mode); the radio
// buttons take no tab stop, so Tab moves among the fields and buttons only.
constexpr ControlTemplate kSearchControls[] = {
    {id::kNone, ControlKind::ShadeBox, "                             Period", 10, 10, 167, 44, 0},
    {search::kPeriod1Month, ControlKind::Radio, "1 month", 15, 21, 39, 10, kGroup},
    {search::kPeriod2Months, ControlKind::Radio, "Two months", 61, 21, 50, 10, 0},
    {search::kPeriod3Months, ControlKind::Radio, "Three months", 117, 21, 55, 10, 0},
    {search::kPeriod6Months, ControlKind::Radio, "6 months", 15, 31, 43, 10, 0},
    {search::kPeriod1Year, ControlKind::Radio, "1 year", 61, 31, 50, 10, 0},
    {search::kPeriod2Years, ControlKind::Radio, "2 years", 117, 31, 34, 10, 0},
    {search::kPeriod3Years, ControlKind::Radio, "3 years", 15, 41, 36, 10, 0},
    {search::kPeriod5Years, ControlKind::Radio, "5 years", 61, 41, 35, 10, 0},
    {search::kPeriodAll, ControlKind::Radio, "All", 117, 41, 33, 10, 0},
    {id::kNone, ControlKind::ShadeBox, "", 10, 64, 167, 15, 0},
    {search::kBack, ControlKind::Radio, "Back", 62, 66, 32, 10, kGroup},
    {search::kForward, ControlKind::Radio, "Forward", 116, 66, 37, 10, 0},
    {id::kNone, ControlKind::ShadeBox, "                Phrase or Phrases to look for", 10, 88, 167,
     68, 0},
    {search::kPhrase1, ControlKind::Edit, "", 15, 101, 154, 12, kBorder | kTabStop, "First phrase"},
    {search::kPhrase2, ControlKind::Edit, "", 15, 117, 154, 12, kBorder | kTabStop,
     "Second phrase"},
    {search::kBothPhrases, ControlKind::Radio, "Both phrases same day", 46, 142, 91, 10, kGroup},
    {search::kEitherPhrase, ControlKind::Radio, "Either phrase any day", 46, 132, 84, 10, 0},
    {id::kOk, ControlKind::Button, "Button", 18, 176, 36, 24, kTabStop | kDefault},
    {id::kCancel, ControlKind::Button, "Button", 72, 176, 36, 24, kTabStop},
    {id::kNone, ControlKind::ShadeLine, "", -1, 166, 189, 2, 0},
    {id::kNone, ControlKind::StaticLeft, "Direction", 15, 67, 40, 8, kGroup},
    {id::kHelp, ControlKind::Button, "Button", 120, 176, 36, 24, kTabStop},
};
}  // namespace

// clang-format off
const platform::DialogTemplate kEntriesTemplate = {
    .name = "ENTRIES",
    .caption = "Diary Entry",
    .x = 22, .y = 30, .width = 434, .height = 185,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kModalFrame,
    .controls = kEntriesControls,
};

// The table behind this dialog depends on kGroup: it stands on the first radio button of each set,
// so the periods run from "1 month" to "All" and "Back" opens the next set. A new period belongs
// before kBack and must not carry the flag. "Both phrases" is listed ahead of "Either phrase"
// although it is drawn lower, at 142 against 132, so list order and screen order differ there. The
// dividing line starts at -1 and is 189 wide, ending at 188, past the width of 184, so it meets
// both edges. The buttons end at 176 + 24 = 200, within the height of 206.
const platform::DialogTemplate kSearchTemplate = {
    .name = "SEARCH",
    .caption = "Search Diary",
    .x = 18, .y = 18, .width = 184, .height = 206,
    .fontName = "MS Sans Serif", .pointSize = 8,
    .style = kCaptionBar | kSystemMenu | kSizingFrame | kModalFrame,
    .controls = kSearchControls,
};
// clang-format on
