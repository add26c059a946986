/*
 * Supplies the font and colours that dialogs share and converts template units to pixels. The
 * Dialog constructor sets the font and palette on itself, and its controls inherit them. UnitRect
 * places controls and UnitSize sizes the client, both through the same unit conversion, so their
 * edges agree.
 */
#include "platform/dialog_look.h"

#include <QColor>

#include "platform/dialog_template.h"
#include "units/dialog_units.h"

namespace platform {

QFont DialogFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // A pixel size, unlike a point size, doesn't change with the screen's DPI, so text keeps its
  // proportion to the converted boxes.
  font.setPixelSize(11);
  return font;
}

QPalette DialogPalette() {
  const QColor face(0xc0, 0xc0, 0xc0);
  const QColor shadow(0x80, 0x80, 0x80);
  QPalette palette(face);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, face);
    palette.setColor(group, QPalette::Button, face);
    palette.setColor(group, QPalette::Light, Qt::white);
    palette.setColor(group, QPalette::Midlight, QColor(0xdf, 0xdf, 0xdf));
    palette.setColor(group, QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(group, QPalette::Dark, shadow);
    palette.setColor(group, QPalette::Shadow, Qt::black);
    palette.setColor(group, QPalette::Base, Qt::white);
    palette.setColor(group, QPalette::AlternateBase, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(group, QPalette::WindowText, Qt::black);
    palette.setColor(group, QPalette::Text, Qt::black);
    palette.setColor(group, QPalette::ButtonText, Qt::black);
    palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  // Disabled fields take the face colour as background and grey text, so they blend into the
  // dialog.
  palette.setColor(QPalette::Disabled, QPalette::Window, face);
  palette.setColor(QPalette::Disabled, QPalette::Button, face);
  palette.setColor(QPalette::Disabled, QPalette::Base, face);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, shadow);
  palette.setColor(QPalette::Disabled, QPalette::Text, shadow);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, shadow);
  return palette;
}

QRect UnitRect(int x, int y, int width, int height) {
  const int left = units::PixelX(x);
  const int top = units::PixelY(y);
  // The size is the difference of two converted edges. A control at x 10 with width 30 ends at
  // PixelX(40), exactly where a neighbour at x 40 starts.
  return QRect(left, top, units::PixelX(x + width) - left, units::PixelY(y + height) - top);
}

QSize UnitSize(int width, int height) {
  return QSize(units::PixelX(width), units::PixelY(height));
}

}  // namespace platform
