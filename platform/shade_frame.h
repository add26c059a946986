#pragma once
#include <QString>
#include <QWidget>

namespace platform {

// A recessed box or a horizontal dip line: grouping decoration only, so it
// lets every click through to the window below.
class ShadeFrame : public QWidget {
  Q_OBJECT
 public:
  enum class Shape { Box, Line };
  ShadeFrame(Shape shape, QWidget* parent);

  void setText(const QString& text);
  QString text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
  QString text_;
};

}  // namespace platform
