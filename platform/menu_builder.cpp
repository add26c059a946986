#include "platform/menu_builder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>
#include <algorithm>

#include "platform/column_menu_accessible.h"
#include "platform/column_menu_panel.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

using Runner = std::function<void(int)>;

QMenu* BuildPopup(const MenuItem& item, QWidget* parent, const Runner& run);

QAction* CommandAction(const MenuItem& item, QObject* owner, const Runner& run) {
  auto* action = new QAction(FromUtf8(item.text), owner);
  action->setData(item.command);
  const int command = item.command;
  QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
  return action;
}

// QMenu and QMenuBar share these calls without a common base.
template <typename MenuLike>
void AddItem(MenuLike* menu, const MenuItem& item, const Runner& run) {
  if ((item.flags & kMenuSeparator) != 0) {
    menu->addSeparator();
  } else if (!item.children.empty()) {
    menu->addMenu(BuildPopup(item, menu, run));
  } else {
    menu->addAction(CommandAction(item, menu, run));
  }
}

bool HasColumns(std::span<const MenuItem> items) {
  return std::any_of(items.begin(), items.end(),
                     [](const MenuItem& item) { return (item.flags & kMenuNewColumn) != 0; });
}

QMenu* BuildPopup(const MenuItem& item, QWidget* parent, const Runner& run) {
  auto* menu = new QMenu(FromUtf8(item.text), parent);
  // A screen reader names the popup as its item reads.
  menu->setAccessibleName(menu->title().remove(QLatin1Char('&')));
  // Popups are windows of their own; let them take the bar's look.
  menu->setAttribute(Qt::WA_WindowPropagation);
  if (HasColumns(item.children)) {
    auto* body = new QWidgetAction(menu);
    body->setDefaultWidget(new ColumnMenuPanel(menu, item.children, run));
    menu->addAction(body);
    InstallColumnMenuAccessibility(menu);
    return menu;
  }
  for (const MenuItem& child : item.children) AddItem(menu, child, run);
  return menu;
}

}  // namespace

QMenuBar* BuildMenuBar(MenuTemplate menu, QWidget* parent, std::function<void(int)> runCommand) {
  auto* bar = new QMenuBar(parent);
  // The dialog font is small for a menu; menus keep the desktop's font.
  bar->setFont(QApplication::font("QMenuBar"));
  for (const MenuItem& item : menu) AddItem(bar, item, runCommand);
  return bar;
}

}  // namespace platform
