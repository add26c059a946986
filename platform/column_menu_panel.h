#pragma once
#include <QRect>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "platform/menu_template.h"

class QAction;
class QMenu;
class QStyleOptionMenuItem;

namespace platform {

// The body of a popup whose items stand in several columns with a bar between
// them, which QMenu cannot do: it sits in the popup as its one widget action,
// paints each item as the style paints menu items, and triggers the item's own
// QAction after closing the whole menu chain.
class ColumnMenuPanel : public QWidget {
  Q_OBJECT
 public:
  ColumnMenuPanel(QMenu* menu, std::span<const MenuItem> items,
                  const std::function<void(int)>& runCommand);

  QSize sizeHint() const override;
  // The items' actions in template order, separators left out.
  const std::vector<QAction*>& Actions() const { return actions_; }
  // For screen readers: where an item is, whether it is the marked one, and
  // choosing it as a click would.
  QRect ItemRect(const QAction* action) const;
  bool IsCurrent(const QAction* action) const;
  void Choose(QAction* action);

 Q_SIGNALS:
  // An item is now the marked one; screen readers are told of it.
  void CurrentItemChanged(QAction* item);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Entry {
    QAction* action;  // nullptr for a separator
    int column;
    int row;
    QRect rect;
  };

  void Layout() const;
  QStyleOptionMenuItem Option(const Entry& entry, bool selected) const;
  int EntryAt(const QPoint& pos) const;
  void SetCurrent(int index);
  void MoveVertically(int step);
  void MoveSideways(int step);
  void Activate(int index);

  mutable std::vector<Entry> entries_;
  mutable std::vector<int> barX_;  // the centre of each bar between columns
  mutable QSize size_;
  mutable int tabWidth_ = 0;
  std::vector<QAction*> actions_;
  int current_ = -1;
};

}  // namespace platform
