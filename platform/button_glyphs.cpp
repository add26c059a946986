/*
 * Draws the check, cross and question mark as vector shapes scaled to a given box and turns them
 * into icons for buttons. UseButtonGlyphs goes through UseButtonGlyph and ButtonGlyphIcon to
 * DrawButtonGlyph, which picks the colour, grey when disabled, and hands over to the drawing
 * function of that shape.
 */
#include "platform/button_glyphs.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace platform {
namespace {

// Points are fractions of the box, so the shape scales with it: in a 16-pixel box the stroke is
// 3.2 wide and turns at (6.08, 13.6).
void DrawCheck(QPainter& painter, const QRectF& b, const QColor& colour) {
  QPainterPath path;
  path.moveTo(b.left() + 0.08 * b.width(), b.top() + 0.55 * b.height());
  path.lineTo(b.left() + 0.38 * b.width(), b.top() + 0.85 * b.height());
  path.lineTo(b.left() + 0.92 * b.width(), b.top() + 0.15 * b.height());
  painter.setPen(QPen(colour, b.width() * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
}

void DrawCross(QPainter& painter, const QRectF& b, const QColor& colour) {
  // The inset leaves room for the thick round line ends, which reach past the end points.
  const QRectF r =
      b.adjusted(b.width() * 0.15, b.height() * 0.15, -b.width() * 0.15, -b.height() * 0.15);
  painter.setPen(QPen(colour, b.width() * 0.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(r.topLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomLeft());
}

void DrawQuestion(QPainter& painter, const QRectF& b, const QColor& colour) {
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(qRound(b.height() * 1.15));
  painter.setFont(font);
  painter.setPen(colour);
  // The letter is set taller than the box (18 pixels for 16), so it is centred in a larger
  // rectangle with the same middle.
  painter.drawText(b.adjusted(-b.width(), -b.height(), b.width(), b.height()), Qt::AlignCenter,
                   QStringLiteral("?"));
}

}  // namespace

void DrawButtonGlyph(QPainter& painter, ButtonGlyph glyph, const QRectF& box, bool enabled) {
  // The drawing functions change pen and font; save and restore keep that from the caller's
  // painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor grey(0x80, 0x80, 0x80);
  switch (glyph) {
    case ButtonGlyph::Check:
      DrawCheck(painter, box, enabled ? QColor(0x00, 0x90, 0x00) : grey);
      break;
    case ButtonGlyph::Cross:
      DrawCross(painter, box, enabled ? QColor(0xd0, 0x00, 0x00) : grey);
      break;
    case ButtonGlyph::Question:
      DrawQuestion(painter, box, enabled ? QColor(0x00, 0x00, 0xd0) : grey);
      break;
  }
  painter.restore();
}

QIcon ButtonGlyphIcon(ButtonGlyph glyph) {
  QIcon icon;
  // Two sizes in two states make four pixmaps, from which QIcon picks for the size and state it
  // needs.
  for (const int side : {16, 32}) {
    for (const bool enabled : {true, false}) {
      QPixmap pixmap(side, side);
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      DrawButtonGlyph(painter, glyph, QRectF(0, 0, side, side), enabled);
      painter.end();
      icon.addPixmap(pixmap, enabled ? QIcon::Normal : QIcon::Disabled);
    }
  }
  return icon;
}

void UseButtonGlyph(QAbstractButton* button, ButtonGlyph glyph) {
  if (button != nullptr) button->setIcon(ButtonGlyphIcon(glyph));
}

void UseButtonGlyphs(QDialogButtonBox& buttons) {
  // button() gives null for a standard button the box does not have, and UseButtonGlyph skips it.
  UseButtonGlyph(buttons.button(QDialogButtonBox::Ok), ButtonGlyph::Check);
  UseButtonGlyph(buttons.button(QDialogButtonBox::Yes), ButtonGlyph::Check);
  UseButtonGlyph(buttons.button(QDialogButtonBox::Cancel), ButtonGlyph::Cross);
  UseButtonGlyph(buttons.button(QDialogButtonBox::No), ButtonGlyph::Cross);
  UseButtonGlyph(buttons.button(QDialogButtonBox::Help), ButtonGlyph::Question);
}

}  // namespace platform
