/*
 * Gives the window icon's picture its one definition.
 */
#include "resources/icon.h"

#include "resources/moon_icon.xpm"

const char* const* const kMoonIcon = kMoonIconXpm;
