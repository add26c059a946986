#pragma once
#include <QWidget>
#include <vector>

#include "platform/drawing.h"

namespace platform {

// A see-through layer above every control of a window's client area that
// paints the window's arcs, so they come back with every repaint.
class ArcOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit ArcOverlay(QWidget* client);
  void SetArcs(const std::vector<ArcShape>& arcs);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<ArcShape> arcs_;
};

}  // namespace platform
