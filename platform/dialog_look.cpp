#include "platform/dialog_look.h"

#include <QColor>

#include "platform/dialog_template.h"
#include "units/dialog_units.h"

namespace platform {

QFont DialogFont(units::Zoom zoom) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // A whole pixel size: the face is drawn at it, not a picture of it enlarged,
  // so a zoomed window's text stays crisp.
  font.setPixelSize(units::Zoomed(11, zoom));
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

namespace {

// An edge at dialog unit u: rounded to a template pixel first, as the pixel
// constants of the drawings were measured there, then zoomed.
int EdgeX(int u, units::Zoom zoom) {
  return units::Zoomed(units::PixelX(u), zoom);
}
int EdgeY(int u, units::Zoom zoom) {
  return units::Zoomed(units::PixelY(u), zoom);
}

}  // namespace

QRect UnitRect(int x, int y, int width, int height, units::Zoom zoom) {
  const int left = EdgeX(x, zoom);
  const int top = EdgeY(y, zoom);
  return QRect(left, top, EdgeX(x + width, zoom) - left, EdgeY(y + height, zoom) - top);
}

QSize UnitSize(int width, int height, units::Zoom zoom) {
  return QSize(EdgeX(width, zoom), EdgeY(height, zoom));
}

}  // namespace platform
