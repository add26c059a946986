/*
 * Gives screen readers a view of popups whose items are painted by a ColumnMenuPanel rather than
 * by QMenu. Factory makes a ColumnMenuAccessible for such a popup and a ColumnItemAccessible for
 * each action its panel holds, and returns null for other objects so that Qt goes on as usual. The
 * popup's view lists the panel's actions as children and gets their views by querying Qt, which
 * leads back to Factory. Marking and choosing stay with the panel; the views only ask it or call
 * it.
 */
#include "platform/column_menu_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "platform/column_menu_panel.h"

namespace platform {
namespace {

ColumnMenuPanel* PanelOf(const QMenu* menu) {
  if (menu == nullptr) return nullptr;
  // Its own panel only, not one of a popup below it: the panel's items
  // belong to the popup they stand in.
  for (ColumnMenuPanel* panel : menu->findChildren<ColumnMenuPanel*>()) {
    // front() needs an action, so a panel of separators alone counts as no panel.
    if (!panel->Actions().empty() && panel->Actions().front()->parent() == menu) return panel;
  }
  return nullptr;
}

// Finds the panel through the action's parent popup, then checks that the action is really one of
// the panel's. Actions with another kind of parent, or of a plain menu, give null.
ColumnMenuPanel* PanelHolding(QAction* action) {
  ColumnMenuPanel* panel = PanelOf(qobject_cast<QMenu*>(action->parent()));
  if (panel == nullptr) return nullptr;
  const auto& actions = panel->Actions();
  return std::find(actions.begin(), actions.end(), action) != actions.end() ? panel : nullptr;
}

// Drops the mnemonic marks, so "&Open" is read as "Open".
QString Plain(const QString& text) {
  return QString(text).remove(QLatin1Char('&'));
}

// One item of a column popup.
class ColumnItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ColumnItemAccessible(ColumnMenuPanel* panel, QAction* action) : panel_(panel), action_(action) {}

  // A reader can hold this view longer than the popup lives. Both pointers are QPointers that turn
  // null when their object is destroyed, and the methods below check them before use.
  bool isValid() const override { return panel_ != nullptr && action_ != nullptr; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    return panel_ != nullptr ? panel_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    // The parent is the popup's view, not the panel's, to match the popup listing the items as its
    // own children.
    return panel_ != nullptr ? QAccessible::queryAccessibleInterface(panel_->parentWidget())
                             : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // Splits the action's text at the tab: "&Copy\tCtrl+C" gives the name "Copy" and the accelerator
  // "Ctrl+C". Without a tab the whole text is the name and there is no accelerator.
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const QString text = action_->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (t == QAccessible::Name) return Plain(tab < 0 ? text : text.left(tab));
    if (t == QAccessible::Accelerator && tab >= 0) return text.mid(tab + 1);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = panel_->ItemRect(action_);
    // ItemRect is in panel coordinates, while accessibility wants screen coordinates.
    return QRect(panel_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    if (!isValid() || !panel_->isVisible()) s.invisible = true;
    // The item never has real keyboard focus, which lies with the panel; the panel's mark is
    // reported as focus instead.
    if (isValid() && panel_->IsCurrent(action_)) {
      s.focused = true;
      s.hotTracked = true;
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // Goes through the panel rather than triggering the action directly, so the open popups are
    // closed first as with a click.
    if (isValid() && name == pressAction()) panel_->Choose(action_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<ColumnMenuPanel> panel_;
  QPointer<QAction> action_;
};

// A popup whose one widget is a column panel: its items are its children.
class ColumnMenuAccessible : public QAccessibleWidget {
 public:
  explicit ColumnMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

  // Separators are not in Actions(), so they are neither counted nor given an index.
  int childCount() const override {
    const ColumnMenuPanel* panel = Panel();
    return panel == nullptr ? 0 : static_cast<int>(panel->Actions().size());
  }
  QAccessibleInterface* child(int index) const override {
    const ColumnMenuPanel* panel = Panel();
    if (panel == nullptr || index < 0 || index >= childCount()) return nullptr;
    return QAccessible::queryAccessibleInterface(panel->Actions()[static_cast<size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const ColumnMenuPanel* panel = Panel();
    if (panel == nullptr || child == nullptr) return -1;
    const auto& actions = panel->Actions();
    // An item view's object is its QAction, so comparing objects finds the index whichever view
    // instance is passed.
    const auto it = std::find(actions.begin(), actions.end(), child->object());
    return it == actions.end() ? -1 : static_cast<int>(it - actions.begin());
  }
  // Takes screen coordinates, as the items' rect() does; a point on a separator or a bar gives
  // null.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* item = child(i);
      if (item != nullptr && item->rect().contains(x, y)) return item;
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Plain(static_cast<QMenu*>(widget())->title());
    return QAccessibleWidget::text(t);
  }

 private:
  ColumnMenuPanel* Panel() const { return PanelOf(static_cast<QMenu*>(widget())); }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
  if (auto* menu = qobject_cast<QMenu*>(object)) {
    if (PanelOf(menu) != nullptr) return new ColumnMenuAccessible(menu);
  } else if (auto* action = qobject_cast<QAction*>(object)) {
    if (ColumnMenuPanel* panel = PanelHolding(action)) {
      return new ColumnItemAccessible(panel, action);
    }
  }
  return nullptr;
}

// Tells a screen reader that this item of a column popup is now the marked one.
void TellScreenReaderOfFocus(QAction* item) {
  // With no assistive tool listening there is no need to build an event.
  if (item == nullptr || !QAccessible::isActive()) return;
  QAccessibleEvent event(item, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallColumnMenuAccessibility(QMenu* menu) {
  static bool installed = false;
  // The factory serves the whole application, so it is installed once however many popups come
  // through here. It must be in place before the query below, which may create the view.
  if (!installed) {
    installed = true;
    QAccessible::installFactory(Factory);
  }
  // A reader may have been given the plain menu's view before the panel was
  // there (any change of a name asks for it); drop it so ours is made.
  if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(menu)) {
    if (dynamic_cast<ColumnMenuAccessible*>(cached) == nullptr) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    }
  }
  if (ColumnMenuPanel* panel = PanelOf(menu)) {
    // The panel is also the context object, so the connection ends with it.
    QObject::connect(panel, &ColumnMenuPanel::CurrentItemChanged, panel, &TellScreenReaderOfFocus);
  }
}

}  // namespace platform
