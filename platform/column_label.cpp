/*
 * Replaces QLabel's own drawing by painting each word of the text in its own equal slice of the
 * width.
 */
#include "platform/column_label.h"

#include <QPainter>

namespace platform {

ColumnLabel::ColumnLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
}

void ColumnLabel::paintEvent(QPaintEvent*) {
  const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  // With seven words in 210 pixels, the third is centred between 60 and 90.
  const double share = double(width()) / words.size();
  for (int i = 0; i < words.size(); ++i) {
    const QRectF column(i * share, 0, share, height());
    painter.drawText(column, Qt::AlignHCenter | Qt::AlignTop, words[i]);
  }
}

}  // namespace platform
