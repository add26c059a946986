/*
 * Passes calls on to a QListWidget it does not own, converting UTF-8 to QString on the way in and
 * back on the way out. With a null widget, changes do nothing and queries answer as for an empty
 * list. Rows count from 0, and -1 stands for none.
 */
#include "platform/list_box.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "platform/text_codec.h"

// Changes made by the program send no notification, only the user's do;
// hence the signal blockers.
namespace platform {

void ListBox::Clear() {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  widget_->clear();
}

void ListBox::Add(std::string_view text) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  widget_->addItem(FromUtf8(text));
}

void ListBox::Add(std::string_view text, std::string_view spoken) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  auto* item = new QListWidgetItem(FromUtf8(text));
  // With an empty spoken text neither role is set, so the line gets no tooltip of its own.
  if (!spoken.empty()) {
    item->setData(Qt::AccessibleTextRole, FromUtf8(spoken));
    item->setToolTip(FromUtf8(spoken));
  }
  widget_->addItem(item);
}

int ListBox::Count() const {
  return widget_ == nullptr ? 0 : widget_->count();
}

std::string ListBox::Text(int index) const {
  if (widget_ == nullptr) return {};
  const QListWidgetItem* item = widget_->item(index);
  return item == nullptr ? std::string() : ToUtf8(item->text());
}

int ListBox::Selected() const {
  if (widget_ == nullptr) return -1;
  const QList<QListWidgetItem*> selected = widget_->selectedItems();
  return selected.isEmpty() ? -1 : widget_->row(selected.first());
}

int ListBox::Current() const {
  return widget_ == nullptr ? -1 : widget_->currentRow();
}

void ListBox::Select(int index) {
  if (widget_ == nullptr) return;
  const QSignalBlocker blocker(widget_);
  // With three lines, 0 to 2 select a line; 3 or -1 goes to the else branch.
  if (index >= 0 && index < widget_->count()) {
    widget_->setCurrentRow(index);
    widget_->scrollToItem(widget_->item(index));
  } else {
    widget_->clearSelection();
    // Without this, Current would still report the old line after the selection is gone.
    widget_->setCurrentRow(-1);
  }
}

}  // namespace platform
