/*
 * Scales two scroll bar metrics of the base style by the zoom and passes the others through
 * unchanged.
 */
#include "platform/zoomed_style.h"

namespace platform {

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ScrollBarExtent:
    // The shortest slider length grows by the same zoom as the bar's width.
    case PM_ScrollBarSliderMin:
      return units::Zoomed(pixels, zoom_);
    default:
      break;
  }
  return pixels;
}

}  // namespace platform
