#pragma once
#include <functional>

#include "platform/menu_template.h"

class QMenuBar;
class QWidget;

namespace platform {

// Builds a menu bar from a menu table; every command item calls runCommand
// with its command. Key names after "\t" are shown only: keys come through
// the accelerator table, never through QAction shortcuts.
QMenuBar* BuildMenuBar(MenuTemplate menu, QWidget* parent, std::function<void(int)> runCommand);

}  // namespace platform
