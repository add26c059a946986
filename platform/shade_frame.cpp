#include "platform/shade_frame.h"

#include <qdrawutil.h>

#include <QPainter>

namespace platform {

ShadeFrame::ShadeFrame(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void ShadeFrame::setText(const QString& text) {
  text_ = text;
  // A frame's words name the group it holds; the blanks only place them.
  setAccessibleName(text.trimmed());
  update();
}

void ShadeFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  const QRect r = rect();
  if (shape_ == Shape::Line) {
    // A dip: a shadow line with a highlight just below it.
    painter.setPen(dark);
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.setPen(light);
    painter.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
    return;
  }
  // Recessed: an etched groove, shadow outside on the top and left, highlight
  // outside on the bottom and right.
  qDrawShadeRect(&painter, r, palette(), /*sunken=*/true, /*lineWidth=*/1, /*midLineWidth=*/0);
  if (!text_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text_);
  }
}

}  // namespace platform
