#pragma once
#include <QLineEdit>
#include <functional>
#include <string_view>

namespace platform {

// A single-line edit that never scrolls sideways: input that would not fit the
// visible width is refused, so typing stops when the field is full.
class FittingLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  FittingLineEdit(bool border, QWidget* parent);

  // Whether a text fits the visible width with the cursor after it, and the
  // limit set below.
  bool Fits(const QString& text) const;

  // Refuses input that `fits` turns down (given the text in UTF-8), as well
  // as input past the width.
  void LimitText(std::function<bool(std::string_view utf8)> fits);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool border_;
  std::function<bool(std::string_view)> fits_;  // empty: the width alone limits
};

}  // namespace platform
