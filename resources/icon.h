#pragma once

// The window icon MOON: a white crescent on a blue square with a yellow
// calendar leaf in its upper left, 32 x 32 in the XPM text form.
extern const char* const* const kMoonIcon;
