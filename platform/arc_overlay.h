#pragma once
#include <QWidget>
#include <vector>

#include "platform/drawing.h"
#include "units/window_zoom.h"

namespace platform {

// A see-through layer above every control of a window's client area that
// paints the window's arcs, so they come back with every repaint.
class ArcOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit ArcOverlay(QWidget* client);
  // Arcs in template pixels; they are painted at the zoom last set.
  void SetArcs(const std::vector<ArcShape>& arcs);
  void SetZoom(units::Zoom zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<ArcShape> arcs_;
  units::Zoom zoom_;
};

}  // namespace platform
