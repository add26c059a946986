#pragma once
#include <QLabel>

namespace platform {

// A static text whose blank-separated words each stand centred in an equal
// share of its width, so a heading such as "Su Mo Tu" stays over its columns
// whatever the font. Its text is the whole line, as given.
class ColumnLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ColumnLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
