// Every command the menu or a key can send has a handler in the calendar
// window's response table, so no item silently does nothing.
#include <set>

#include "resources/ids.h"
#include "resources/menu.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

void CollectCommands(platform::MenuTemplate items, std::set<int>& commands) {
  for (const platform::MenuItem& item : items) {
    if (item.command != 0) commands.insert(item.command);
    CollectCommands(item.children, commands);
  }
}

TEST_F(CalWindowTest, EveryMenuItemAndKeyHasAHandler) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  std::set<int> commands;
  CollectCommands(kVespriaMenu, commands);
  const std::size_t fromMenu = commands.size();
  for (const platform::Accelerator& key : kMenuAccs) commands.insert(key.command);
  // Every key stands for a menu item too.
  EXPECT_EQ(commands.size(), fromMenu);
  EXPECT_EQ(fromMenu, 48u + 6u + 30u);  // hours, minute steps, the other items
  for (const int command : commands) {
    EXPECT_TRUE(window().HandlesCommand(command)) << "no handler for command " << command;
  }
}

}  // namespace
