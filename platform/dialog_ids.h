#pragma once

// The identifiers and results the window system itself gives meaning to:
// every dialog's OK and Cancel buttons, the Help button the controls library
// draws a picture for, and what a modal run returns.
namespace platform {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 998;
inline constexpr int kIdNone = -1;  // a control nothing refers to

inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;

// The help call's data for the help system's own instructions, asked for
// with no help file named.
inline constexpr unsigned long kHelpOnHelp = 4;

}  // namespace platform
