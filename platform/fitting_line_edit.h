#pragma once
#include <QLineEdit>

namespace platform {

// A single-line edit that never scrolls sideways: input that would not fit the
// visible width is refused, so typing stops when the field is full.
class FittingLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  FittingLineEdit(bool border, QWidget* parent);

  // Whether a text fits the visible width with the cursor after it.
  bool Fits(const QString& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool border_;
};

}  // namespace platform
