#pragma once
#include <span>

// Dialog templates as data, all positions and sizes in dialog units.
namespace platform {

enum class ControlKind {
  StaticLeft,     // static text, left aligned
  StaticCentre,   // static text, centred
  StaticColumns,  // static text, each blank-separated word centred in an equal share
  Edit,           // single-line edit, no sideways scrolling: typing stops when full
  MultiLineEdit,  // multi-line edit with a vertical scroll bar
  ListBox,        // strings in the order added, vertical scroll bar always shown
  Button,         // push button; kIdOk, kIdCancel and kIdHelp show the OK, Cancel and Help pictures
  Radio,          // radio button; a Group style starts a new group
  ShadeBox,       // recessed frame
  ShadeLine,      // horizontal dip line
  CheckBox,       // a tick with its text
  ComboBox,       // a closed list of choices, one shown; the dialog fills it
};

// Control style flags.
inline constexpr unsigned kTabStop = 1u << 0;
inline constexpr unsigned kGroup = 1u << 1;
inline constexpr unsigned kBorder = 1u << 2;
inline constexpr unsigned kDefault = 1u << 3;  // the default push button (Enter)

struct ControlTemplate {
  int id;
  ControlKind kind;
  const char* text;  // UTF-8
  int x, y, width, height;
  unsigned style;
  // What a screen reader calls the control when neither its text nor a label
  // beside it names it; nullptr for none.
  const char* name = nullptr;
};

// Dialog style flags.
inline constexpr unsigned kCaptionBar = 1u << 0;
inline constexpr unsigned kSizingFrame = 1u << 1;
inline constexpr unsigned kMinMaxBoxes = 1u << 2;
inline constexpr unsigned kSystemMenu = 1u << 3;
inline constexpr unsigned kModalFrame = 1u << 4;

struct DialogTemplate {
  const char* name;
  const char* caption;
  int x, y, width, height;
  const char* fontName;
  int pointSize;
  unsigned style;
  std::span<const ControlTemplate> controls;  // template order = tab order
};

}  // namespace platform
