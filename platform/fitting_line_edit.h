#pragma once
#include <QLineEdit>

namespace platform {

// Characters as a person counts them: "e" with a combining accent, a flag or
// a family emoji is one.
int CharacterCount(const QString& text);

// A single-line edit that never scrolls sideways: input that would not fit the
// visible width is refused, so typing stops when the field is full.
class FittingLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  FittingLineEdit(bool border, QWidget* parent);

  // Whether a text fits the visible width with the cursor after it, and the
  // limit set below.
  bool Fits(const QString& text) const;

  // Refuses input past `characters` characters as a person counts them
  // (grapheme clusters) or past `utf8Bytes` bytes in UTF-8.
  void LimitText(int characters, int utf8Bytes);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool border_;
  int characterLimit_ = -1;  // -1: the width alone limits
  int byteLimit_ = -1;
};

}  // namespace platform
