#pragma once
#include <QProxyStyle>

#include "units/window_zoom.h"

namespace platform {

// The application's style with scroll bars as much wider as a zoomed
// window's text, so a list box grows as one piece.
class ZoomedStyle : public QProxyStyle {
  Q_OBJECT
 public:
  explicit ZoomedStyle(units::Zoom zoom) : zoom_(zoom) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;

 private:
  units::Zoom zoom_;
};

}  // namespace platform
