#pragma once
#include <QPixmap>
#include <QPushButton>

namespace platform {

// A push button in the chiselled style: plain text, one of the standard
// OK / Cancel / Help pictures, or a pair of bitmaps (at rest, pressed).
class PictureButton : public QPushButton {
  Q_OBJECT
 public:
  enum class Picture { None, Ok, Cancel, Help };
  PictureButton(Picture picture, QWidget* parent);

  // The bitmaps replace the whole face, edge included.
  void setBitmaps(const QPixmap& rest, const QPixmap& pressed);
  Picture picture() const { return picture_; }
  // The default button keeps the heavy border while another control has focus.
  void setDefaultLook(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintFace(QPainter& painter, bool down, bool heavy);
  void PaintContent(QPainter& painter, QRect area);

  Picture picture_;
  QPixmap rest_;
  QPixmap pressed_;
  bool defaultLook_ = false;
};

}  // namespace platform
