/*
 * Lays out, paints and drives a popup body whose items stand in columns. The constructor turns the
 * template into entries_, which keeps separators, and actions_, which does not. Layout works out
 * rectangles, bars and total size in mutable fields; sizeHint, paintEvent and ItemRect run it
 * first, while EntryAt relies on the rectangles it left. Mouse and arrow keys move current_, an
 * index into entries_ or -1 for none, through SetCurrent. A click, a key or Choose ends in
 * Activate, which closes the popups and then triggers the action.
 */
#include "platform/column_menu_panel.h"

#include <qdrawutil.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "platform/text_codec.h"

namespace platform {
namespace {

constexpr int kBarGap = 4;  // pixels on either side of the bar
constexpr int kBarWidth = 2;
constexpr int kItemPadding = 56;  // check column and margins around an item's text

// Without a tab indexOf gives -1, and left(-1) returns the whole text.
QString TextBeforeTab(const QString& text) {
  return text.left(text.indexOf(QLatin1Char('\t')));
}

// Finds the letter after a single ampersand, in lower case; a doubled one stands for a literal
// ampersand and is skipped. "E&xit" gives x, "R&&D &Log" gives l, and a label without a mark gives
// a null QChar.
QChar Mnemonic(const QString& text) {
  const QString label = TextBeforeTab(text);
  for (qsizetype i = 0; i + 1 < label.size(); ++i) {
    if (label[i] == QLatin1Char('&')) {
      if (label[i + 1] != QLatin1Char('&')) return label[i + 1].toLower();
      ++i;
    }
  }
  return {};
}

}  // namespace

ColumnMenuPanel::ColumnMenuPanel(QMenu* menu, std::span<const MenuItem> items,
                                 const std::function<void(int)>& runCommand)
    : QWidget(menu) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  int column = 0;
  int row = 0;
  for (const MenuItem& item : items) {
    // The flag on the very first item is ignored, so there is no empty column at the left. Columns
    // only grow along entries_, which is why the last entry's column plus one is their count
    // elsewhere.
    if ((item.flags & kMenuNewColumn) != 0 && !entries_.empty()) {
      ++column;
      row = 0;
    }
    QAction* action = nullptr;
    if ((item.flags & kMenuSeparator) == 0) {
      // Owned by the popup, so the menu bar's actions can be searched as usual.
      action = new QAction(FromUtf8(item.text), menu);
      action->setData(item.command);
      const int command = item.command;
      // The lambda holds its own copy of runCommand, since the reference may not outlast the
      // constructor.
      connect(action, &QAction::triggered, this, [runCommand, command] { runCommand(command); });
      actions_.push_back(action);
    }
    // Separators take a row too, so rows in neighbouring columns can be compared by position.
    entries_.push_back(Entry{action, column, row++, {}});
  }
}

// Describes an entry to the style, for measuring and painting alike, so both see the same item. It
// reads tabWidth_, which Layout must have set before.
QStyleOptionMenuItem ColumnMenuPanel::Option(const Entry& entry, bool selected) const {
  QStyleOptionMenuItem option;
  option.initFrom(this);
  option.state = QStyle::State_Enabled;
  if (selected) option.state |= QStyle::State_Selected;
  if (window()->isActiveWindow()) option.state |= QStyle::State_Active;
  option.font = font();
  option.fontMetrics = fontMetrics();
  option.menuRect = rect();
  option.rect = entry.rect;
  option.checkType = QStyleOptionMenuItem::NotCheckable;
  option.maxIconWidth = 0;
  option.reservedShortcutWidth = tabWidth_;
  if (entry.action == nullptr) {
    option.menuItemType = QStyleOptionMenuItem::Separator;
  } else {
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = entry.action->text();
  }
  return option;
}

// Works in two passes: the first measures every item and finds the column widths, the second
// places the items with those widths. The shortcut width is found before either, as Option needs
// it, and is shared by all columns.
void ColumnMenuPanel::Layout() const {
  const QFontMetrics metrics = fontMetrics();
  tabWidth_ = 0;
  for (const Entry& entry : entries_) {
    if (entry.action == nullptr) continue;
    const QString text = entry.action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) tabWidth_ = std::max(tabWidth_, metrics.horizontalAdvance(text.mid(tab + 1)));
  }
  // Item sizes the way QMenu measures them; each column as wide as its widest item.
  const int columns = entries_.empty() ? 0 : entries_.back().column + 1;
  std::vector<int> widths(static_cast<size_t>(columns), 0);
  std::vector<int> heights;
  for (Entry& entry : entries_) {
    QSize contents;
    if (entry.action != nullptr) {
      contents = QSize(metrics
                           .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic,
                                         TextBeforeTab(entry.action->text()))
                           .width(),
                       metrics.height());
    }
    const QStyleOptionMenuItem option = Option(entry, false);
    QSize size = style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
    // Some styles give every item a generous minimum width; columns of short
    // items would make a very wide popup, so they get just their own room.
    size.setWidth(std::min(size.width(), contents.width() + kItemPadding));
    // The rectangle holds just the size for now; the second pass keeps its height and replaces the
    // rest. A text 40 wide gets at most 96 here, and with shortcuts 30 wide its column needs up to
    // 126.
    entry.rect.setSize(size);
    widths[static_cast<size_t>(entry.column)] =
        std::max(widths[static_cast<size_t>(entry.column)], size.width() + tabWidth_);
  }
  barX_.clear();
  int x = 0;
  int height = 0;
  for (int column = 0; column < columns; ++column) {
    if (column > 0) {
      barX_.push_back(x + kBarGap);
      // With columns 100 and 80 wide, the bar's left edge is at 104, the second column starts at
      // 110 and the total width is 190.
      x += 2 * kBarGap + kBarWidth;
    }
    int y = 0;
    for (Entry& entry : entries_) {
      if (entry.column != column) continue;
      entry.rect = QRect(x, y, widths[static_cast<size_t>(column)], entry.rect.height());
      y += entry.rect.height();
    }
    height = std::max(height, y);
    x += widths[static_cast<size_t>(column)];
  }
  size_ = QSize(x, height);
}

QSize ColumnMenuPanel::sizeHint() const {
  Layout();
  return size_;
}

void ColumnMenuPanel::paintEvent(QPaintEvent* /*event*/) {
  // Measured anew, so the picture and later mouse hits follow the current font and style.
  Layout();
  QPainter painter(this);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const QStyleOptionMenuItem option =
        Option(entries_[i], static_cast<int>(i) == current_ && entries_[i].action != nullptr);
    style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
  }
  // barX_ holds left edges, so half the bar width is added to draw down the middle.
  for (int x : barX_) {
    qDrawShadeLine(&painter, QPoint(x + kBarWidth / 2, 0), QPoint(x + kBarWidth / 2, height()),
                   palette(), /*sunken=*/true, /*lineWidth=*/1, /*midLineWidth=*/0);
  }
}

int ColumnMenuPanel::EntryAt(const QPoint& pos) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].action != nullptr && entries_[i].rect.contains(pos)) return static_cast<int>(i);
  }
  return -1;
}

// An unchanged index returns early, so moving the mouse within an item neither repaints nor
// announces it again. Clearing the mark with -1 repaints but sends no signal.
void ColumnMenuPanel::SetCurrent(int index) {
  if (index == current_) return;
  current_ = index;
  update();
  if (index >= 0) Q_EMIT CurrentItemChanged(entries_[static_cast<size_t>(index)].action);
}

QRect ColumnMenuPanel::ItemRect(const QAction* action) const {
  Layout();
  for (const Entry& entry : entries_) {
    if (entry.action == action) return entry.rect;
  }
  return {};
}

bool ColumnMenuPanel::IsCurrent(const QAction* action) const {
  return current_ >= 0 && entries_[static_cast<size_t>(current_)].action == action;
}

void ColumnMenuPanel::Choose(QAction* action) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].action == action) return Activate(static_cast<int>(i));
  }
}

void ColumnMenuPanel::mouseMoveEvent(QMouseEvent* event) {
  SetCurrent(EntryAt(event->position().toPoint()));
}

void ColumnMenuPanel::mousePressEvent(QMouseEvent* event) {
  // Accepted so that the press does not go on to the popup around the panel; the choice is made on
  // release.
  event->accept();
}

void ColumnMenuPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = EntryAt(event->position().toPoint());
  if (index >= 0) Activate(index);
}

void ColumnMenuPanel::leaveEvent(QEvent* /*event*/) {
  SetCurrent(-1);
}

void ColumnMenuPanel::showEvent(QShowEvent* /*event*/) {
  // Set directly, so each opening starts without a mark and without a signal.
  current_ = -1;
  // A popup hands its keys to its focus widget; without focus here the arrows
  // would only ever reach the menu around us.
  setFocus(Qt::PopupFocusReason);
}

// Walks through entries_ with wraparound, skipping separators and other columns, so Down on a
// column's last item goes to its first. With nothing marked, Down takes the first item of the
// first column and Up its last.
void ColumnMenuPanel::MoveVertically(int step) {
  const int count = static_cast<int>(entries_.size());
  if (count == 0) return;
  const int column = current_ >= 0 ? entries_[static_cast<size_t>(current_)].column : 0;
  int index = current_ >= 0 ? current_ : (step > 0 ? -1 : count);
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the value from going negative: from 0 with step -1 among 5 entries it
    // gives 4.
    index = (index + step + count) % count;
    const Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.action != nullptr && entry.column == column) {
      SetCurrent(index);
      return;
    }
  }
}

// Marks the item in the neighbouring column whose row is nearest. Needs a marked item, which
// keyPressEvent checks first. On a tie the upper one wins: from row 2, if that row is a separator
// there, row 1 is taken before row 3.
void ColumnMenuPanel::MoveSideways(int step) {
  const Entry& from = entries_[static_cast<size_t>(current_)];
  int best = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.action == nullptr || entry.column != from.column + step) continue;
    if (best < 0 || std::abs(entry.row - from.row) <
                        std::abs(entries_[static_cast<size_t>(best)].row - from.row)) {
      best = static_cast<int>(i);
    }
  }
  if (best >= 0) SetCurrent(best);
}

void ColumnMenuPanel::keyPressEvent(QKeyEvent* event) {
  const int columns = entries_.empty() ? 0 : entries_.back().column + 1;
  // -1 when nothing is marked, which makes Left and Right fall through to the menu.
  const int column = current_ >= 0 ? entries_[static_cast<size_t>(current_)].column : -1;
  switch (event->key()) {
    case Qt::Key_Down:
      MoveVertically(1);
      return;
    case Qt::Key_Up:
      MoveVertically(-1);
      return;
    case Qt::Key_Right:
      if (column >= 0 && column + 1 < columns) return MoveSideways(1);
      break;  // past the last column: the menu moves on to the next popup
    case Qt::Key_Left:
      if (column > 0) return MoveSideways(-1);
      break;  // before the first column: the menu closes this popup
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (current_ >= 0) return Activate(current_);
      break;
    default:
      if (!event->text().isEmpty()) {
        const QChar typed = event->text().at(0).toLower();
        // Searches all columns in template order; the first item with this mnemonic is run at
        // once, not just marked.
        for (size_t i = 0; i < entries_.size(); ++i) {
          if (entries_[i].action != nullptr && Mnemonic(entries_[i].action->text()) == typed) {
            return Activate(static_cast<int>(i));
          }
        }
      }
      break;
  }
  // Keys not used here are passed on to the popup around the panel; the returns above keep the
  // others from it.
  event->ignore();
}

// The index must be that of an item, not a separator, as the action is used unchecked; EntryAt,
// the mark and the searches give only such indexes.
void ColumnMenuPanel::Activate(int index) {
  QAction* action = entries_[static_cast<size_t>(index)].action;
  // Close the whole chain first, so a command that opens a dialog finds no
  // popup in its way.
  for (int i = 0; i < 16 && QApplication::activePopupWidget() != nullptr; ++i) {
    QApplication::activePopupWidget()->close();
  }
  action->trigger();
}

}  // namespace platform
