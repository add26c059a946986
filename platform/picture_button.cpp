/*
 * Paints a push button in one of two ways. With a rest bitmap set, the bitmap is stretched over
 * the whole widget and nothing else is drawn. Otherwise paintEvent draws the face, with outline
 * and bevel, and then the content: the button's own text, or a glyph with a fixed word. The
 * setters only store what to show and ask for a repaint.
 */
#include "platform/picture_button.h"

#include <QPainter>
#include <algorithm>

#include "platform/button_glyphs.h"

namespace platform {
namespace {

QString PictureLabel(PictureButton::Picture picture) {
  switch (picture) {
    case PictureButton::Picture::Ok:
      return QStringLiteral("OK");
    case PictureButton::Picture::Cancel:
      return QStringLiteral("Cancel");
    case PictureButton::Picture::Help:
      return QStringLiteral("Help");
    case PictureButton::Picture::None:
      break;
  }
  return {};
}

// None would give Check too, but PaintContent asks for a glyph only when a picture is set.
ButtonGlyph GlyphOf(PictureButton::Picture picture) {
  switch (picture) {
    case PictureButton::Picture::Cancel:
      return ButtonGlyph::Cross;
    case PictureButton::Picture::Help:
      return ButtonGlyph::Question;
    default:
      break;
  }
  return ButtonGlyph::Check;
}

}  // namespace

PictureButton::PictureButton(Picture picture, QWidget* parent)
    : QPushButton(parent), picture_(picture) {
  // The template's text ("Button") is not what the face shows.
  if (picture_ != Picture::None) setAccessibleName(PictureLabel(picture_));
}

void PictureButton::setBitmaps(const QPixmap& rest, const QPixmap& pressed) {
  rest_ = rest;
  // Without a pressed bitmap the rest one serves both states, so a press does not change the look.
  pressed_ = pressed.isNull() ? rest : pressed;
  update();
}

void PictureButton::setDefaultLook(bool on) {
  defaultLook_ = on;
  update();
}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const bool down = isDown() || isChecked();
  if (!rest_.isNull()) {
    painter.drawPixmap(rect(), down ? pressed_ : rest_);
    return;
  }
  PaintFace(painter, down, hasFocus() || defaultLook_);
  // Four pixels clear the thickest edge PaintFace draws, an outline of two and a bevel of two. The
  // shift below moves the content with the press.
  QRect area = rect().adjusted(4, 4, -4, -4);
  if (down) area.translate(1, 1);
  PaintContent(painter, area);
}

void PictureButton::PaintFace(QPainter& painter, bool down, bool heavy) {
  const QPalette& pal = palette();
  QRect r = rect();
  painter.fillRect(r, pal.color(QPalette::Button));
  // Black outline with clipped corners, doubled on the default button.
  painter.setPen(pal.color(QPalette::Shadow));
  const int outline = heavy ? 2 : 1;
  for (int i = 0; i < outline; ++i) {
    const QRect o = r.adjusted(i, i, -i, -i);
    painter.drawLine(o.left() + 1, o.top(), o.right() - 1, o.top());
    painter.drawLine(o.left() + 1, o.bottom(), o.right() - 1, o.bottom());
    painter.drawLine(o.left(), o.top() + 1, o.left(), o.bottom() - 1);
    painter.drawLine(o.right(), o.top() + 1, o.right(), o.bottom() - 1);
  }
  // The bevel starts inside the outline, so on a heavy button it sits one pixel further in.
  r.adjust(outline, outline, -outline, -outline);
  if (down) {
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    return;
  }
  // Raised: two pixels of highlight above and left, two of shadow below and right.
  for (int i = 0; i < 2; ++i) {
    const QRect b = r.adjusted(i, i, -i, -i);
    painter.setPen(pal.color(QPalette::Light));
    // The highlight stops one pixel short at its far ends, which leaves the top right and bottom
    // left corners to the shadow lines.
    painter.drawLine(b.topLeft(), b.topRight() - QPoint(1, 0));
    painter.drawLine(b.topLeft(), b.bottomLeft() - QPoint(0, 1));
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(b.bottomLeft(), b.bottomRight());
    painter.drawLine(b.topRight(), b.bottomRight());
  }
}

void PictureButton::PaintContent(QPainter& painter, QRect area) {
  const QString label = picture_ == Picture::None ? text() : PictureLabel(picture_);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  // Semi-condensed, so "Cancel" fits beside its picture on a small button.
  QFont labelFont = font();
  if (picture_ != Picture::None) labelFont.setStretch(QFont::SemiCondensed);
  painter.setFont(labelFont);
  const QFontMetrics metrics(labelFont);
  // The mnemonic mark is not drawn as a character, so it must not count in the width.
  const int textWidth = metrics.horizontalAdvance(QString(label).remove(QLatin1Char('&')));
  QRect textRect;
  if (picture_ == Picture::None) {
    textRect = QRect(0, 0, textWidth, metrics.height());
    textRect.moveCenter(area.center());
    // The text is centred in the whole area; textRect serves only the focus box here.
    painter.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, label);
  } else {
    // Picture beside the word when there is room, above it otherwise.
    const int gap = 3;
    // An area 52 wide and 22 high starts with a glyph of 14. For a word 37 wide, 14 + 3 + 37 = 54
    // is too much, so the loop shrinks the glyph to 12, where the row is exactly 52. The loop
    // stops at 10; if the row is still too wide, the column layout below is used.
    int glyph = std::clamp(area.height() - 6, 8, 14);
    while (glyph > 10 && glyph + gap + textWidth > area.width()) --glyph;
    QRect glyphRect(0, 0, glyph, glyph);
    if (glyph + gap + textWidth <= area.width()) {
      QRect row(0, 0, glyph + gap + textWidth, std::max(glyph, metrics.height()));
      row.moveCenter(area.center());
      glyphRect.moveTopLeft(QPoint(row.left(), row.center().y() - glyph / 2));
      textRect = QRect(row.left() + glyph + gap, row.top(), textWidth, row.height());
    } else {
      // The glyph gets the height the word leaves, less one pixel between them: 26 - 15 - 1 = 10.
      // It may not grow past the size found above, which is at least 8, so the bounds of clamp
      // stay in order.
      const int small = std::clamp(area.height() - metrics.height() - 1, 6, glyph);
      glyphRect.setSize(QSize(small, small));
      QRect column(0, 0, std::max(small, textWidth), small + 1 + metrics.height());
      column.moveCenter(area.center());
      glyphRect.moveTopLeft(QPoint(column.center().x() - small / 2, column.top()));
      textRect = QRect(column.left(), column.top() + small + 1, column.width(), metrics.height());
    }
    DrawButtonGlyph(painter, GlyphOf(picture_), glyphRect, isEnabled());
    painter.drawText(textRect, Qt::AlignCenter, label);
  }
  if (hasFocus()) {
    // The dotted focus box of the old look, not the style's.
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom, so
    // the uneven numbers give even margins: two pixels beside the text, one above and below. The
    // intersection keeps the box three pixels inside the button's edge when the text is too wide.
    painter.drawRect(textRect.adjusted(-2, -1, 1, 0).intersected(rect().adjusted(3, 3, -4, -4)));
  }
}

}  // namespace platform
