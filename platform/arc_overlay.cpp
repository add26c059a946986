/*
 * Keeps a see-through child widget stretched over the client area and paints the arcs on it,
 * zooming them from template pixels at each paint, so that a new zoom needs only a repaint.
 */
#include "platform/arc_overlay.h"

#include <QEvent>
#include <QPainter>

#include "platform/arc_geometry.h"

namespace platform {

ArcOverlay::ArcOverlay(QWidget* client) : QWidget(client) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(client->rect());
  client->installEventFilter(this);
  raise();
}

void ArcOverlay::SetArcs(const std::vector<ArcShape>& arcs) {
  arcs_ = arcs;
  // A sibling control created after the last raise lies above this widget, so it goes to the top
  // again.
  raise();
  update();
}

void ArcOverlay::SetZoom(units::Zoom zoom) {
  zoom_ = zoom;
  update();
}

bool ArcOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  // The event is only observed; false lets the client handle its own resize.
  return false;
}

void ArcOverlay::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Aliased, so a 1-pixel ring stays a crisp pixel line as on the old screen.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  for (const ArcShape& arc : arcs_) {
    painter.setPen(QPen(QColor::fromRgb(arc.rgb & 0xFFFFFFu), ZoomedPenWidth(zoom_)));
    const QtArc qt = ToQtArc(ZoomedArc(arc, zoom_));
    painter.drawArc(qt.rect, qt.startAngle, qt.spanAngle);
  }
}

}  // namespace platform
