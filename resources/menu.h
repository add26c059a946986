#pragma once
#include "platform/menu_template.h"

// The calendar window's menu bar.
extern const platform::MenuTemplate kVespriaMenu;
// Its keys, offered before the window's own keyboard handling.
extern const platform::AcceleratorTable kMenuAccs;
