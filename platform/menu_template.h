#pragma once
#include <span>

namespace platform {

inline constexpr unsigned kMenuSeparator = 1u << 0;
inline constexpr unsigned kMenuNewColumn = 1u << 1;  // this item starts a new column, with a bar

// A menu item: a command (command != 0), a popup (children not empty) or a separator.
struct MenuItem {
  const char* text;  // "&" marks the mnemonic; text after "\t" is the key shown on the right
  int command;
  unsigned flags;
  std::span<const MenuItem> children;
};

using MenuTemplate = std::span<const MenuItem>;  // the items of the menu bar

enum class Key { PageUp, PageDown, Tab, Insert, Delete, F1, F4, F5, Letter };

inline constexpr unsigned kShift = 1u << 0;
inline constexpr unsigned kCtrl = 1u << 1;
inline constexpr unsigned kAlt = 1u << 2;

struct Accelerator {
  Key key;
  char letter;  // 'A'..'Z' when key is Letter
  unsigned modifiers;
  int command;
};

using AcceleratorTable = std::span<const Accelerator>;

}  // namespace platform
