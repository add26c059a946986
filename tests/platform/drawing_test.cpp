#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <cmath>

#include "platform/arc_geometry.h"
#include "test_support.h"

// Arcs in the old Arc call's terms, turned into Qt's, and painted above the controls.
namespace {

using namespace platform;
using platform_test::MakeTemplate;
using platform_test::RecordingDialog;

struct ArcCase {
  const char* name;
  ArcShape arc;
  int startAngle;  // 1/16 degree
  int spanAngle;
};

class ArcTranslation : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcTranslation, GivesQtAngles) {
  const QtArc qt = ToQtArc(GetParam().arc);
  EXPECT_EQ(qt.startAngle, GetParam().startAngle);
  EXPECT_EQ(qt.spanAngle, GetParam().spanAngle);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTranslation,
    testing::Values(
        // Equal rays: the whole ellipse, wherever they point.
        ArcCase{"FullFromLeft", {0, 0, 15, 15, 0, 8, 0, 8, 0}, -2819, 5760},
        ArcCase{"FullSameRay", {10, 10, 25, 25, 10, 10, 14, 14, 0}, 2160, 5760},
        // Lower right (about five o'clock) up over the right and the top to ten o'clock.
        ArcCase{"FirstQuarter", {0, 0, 15, 15, 11, 14, 1, 4, 0}, -987, 3414},
        // Upper right (about two o'clock) over the top and the left to seven o'clock.
        ArcCase{"LastQuarter", {0, 0, 15, 15, 14, 4, 4, 14, 0}, 453, 3414},
        // Counterclockwise from three o'clock to twelve is a quarter; back is three.
        ArcCase{"RightToTop", {0, 0, 20, 20, 20, 10, 10, 0, 0}, 0, 1440},
        ArcCase{"TopToRight", {0, 0, 20, 20, 10, 0, 20, 10, 0}, 1440, 4320},
        // On an ellipse a ray meets the curve at its own parameter angle.
        ArcCase{"EllipseCorner", {0, 0, 20, 10, 20, 0, 0, 5, 0}, 720, 2160}),
    [](const testing::TestParamInfo<ArcCase>& info) { return info.param.name; });

TEST(ArcTranslation, BoxCoversRightMinusLeftPixels) {
  const QtArc qt = ToQtArc({19, 28, 34, 43, 19, 36, 19, 36, 0});
  EXPECT_EQ(qt.rect, QRect(19, 28, 14, 14));  // a 1-pixel pen covers 19..33 and 28..42
}

// Counts pixels of a colour in a ring band or a disc around a centre.
int CountPixels(const QImage& image, QColor colour, QPointF centre, double minRadius,
                double maxRadius, bool (*where)(double dx, double dy)) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double dx = x + 0.5 - centre.x();
      const double dy = y + 0.5 - centre.y();
      const double r = std::hypot(dx, dy);
      if (r < minRadius || r > maxRadius || !where(dx, dy)) continue;
      if (image.pixelColor(x, y) == colour) ++count;
    }
  }
  return count;
}

bool Anywhere(double, double) {
  return true;
}
bool LowerLeft(double dx, double dy) {
  return dx < -2 && dy > 2;
}
bool RightSide(double dx, double) {
  return dx > 3;
}

const ControlTemplate kUnderTheMarks[] = {
    {101, ControlKind::StaticCentre, "16", 10, 18, 10, 11, 0},
    {150, ControlKind::ListBox, "", 40, 10, 60, 40, kBorder},
};

class Overlay : public testing::Test {
 protected:
  Overlay() { window.ShowWindow(); }
  QImage Grab() { return window.Client()->grab().toImage(); }

  RecordingDialog window{MakeTemplate(kUnderTheMarks, 120, 60), nullptr};
};

TEST_F(Overlay, BlueCircleIsARingWithAnEmptyCentre) {
  window.SetDrawing({{19, 28, 34, 43, 19, 36, 19, 36, 0x0000FF}});
  const QImage image = Grab();
  const QPointF centre(26.5, 35.5);
  const QColor blue(0, 0, 255);
  EXPECT_GT(CountPixels(image, blue, centre, 6.0, 8.0, Anywhere), 30);
  EXPECT_GT(CountPixels(image, blue, centre, 6.0, 8.0, LowerLeft), 3);
  EXPECT_EQ(CountPixels(image, blue, centre, 0.0, 5.5, Anywhere), 0);
  EXPECT_EQ(CountPixels(image, blue, centre, 9.0, 100.0, Anywhere), 0);
}

TEST_F(Overlay, QuarterArcLeavesTheLowerLeftOpen) {
  window.SetDrawing({{19, 28, 34, 43, 30, 42, 20, 32, 0xFFFFFF}});
  const QImage image = Grab();
  const QPointF centre(26.5, 35.5);
  EXPECT_GT(CountPixels(image, Qt::white, centre, 6.0, 8.0, RightSide), 5);
  EXPECT_EQ(CountPixels(image, Qt::white, centre, 6.0, 8.0, LowerLeft), 0);
}

TEST_F(Overlay, PaintsAboveControlsAndAgainAfterTheyRepaint) {
  // A ring over the list box, which paints white over the grey face.
  const QRect list = window.Control(150)->geometry();
  const QPoint c = list.center();
  window.SetDrawing(
      {{c.x() - 7, c.y() - 7, c.x() + 8, c.y() + 8, c.x(), c.y() - 7, c.x(), c.y() - 7, 0x0000FF}});
  ListBox(qobject_cast<QListWidget*>(window.Control(150))).Add("a line under the ring");
  window.Control(150)->repaint();
  const QImage image = Grab();
  EXPECT_GT(
      CountPixels(image, QColor(0, 0, 255), QPointF(c.x() + 0.5, c.y() + 0.5), 6.0, 8.0, Anywhere),
      30);
  window.SetDrawing({});
  EXPECT_EQ(
      CountPixels(Grab(), QColor(0, 0, 255), QPointF(c.x() + 0.5, c.y() + 0.5), 6.0, 8.0, Anywhere),
      0);
  EXPECT_TRUE(window.Drawing().empty());
}

}  // namespace
