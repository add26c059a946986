#pragma once
#include <string>
#include <string_view>

class QListWidget;

namespace platform {

// A view of a list box control; the texts are UTF-8 both ways.
class ListBox {
 public:
  explicit ListBox(QListWidget* widget) : widget_(widget) {}
  void Clear();
  void Add(std::string_view text);
  // A line a screen reader (and the tooltip) words otherwise than it reads,
  // such as one with a mark drawn in it.
  void Add(std::string_view text, std::string_view spoken);
  int Count() const;
  std::string Text(int index) const;  // empty for an index out of range
  int Selected() const;               // -1 when no line is selected
  // The line the user moved to, -1 for none. During a selection-change
  // notification it is already the new line; Selected may still be the old.
  int Current() const;
  // Selects a line; an index out of range leaves no line selected.
  void Select(int index);
  QListWidget* widget() const { return widget_; }

 private:
  QListWidget* widget_;
};

}  // namespace platform
