/*
 * Checks how a dialog grows, from the bare arithmetic up to painted pixels. The first tests take
 * the zoom fraction alone: choosing it for an area, scaling a coordinate and coming back. The
 * fixture then shows a real dialog, enlarges it and compares controls, fonts, arcs and clicks with
 * their values at zoom 1. A new size takes effect through the event loop, so a test that resizes
 * waits or pumps events before it looks.
 */
#include "units/window_zoom.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest/QTest>

#include "platform/arc_geometry.h"
#include "platform/dialog_look.h"
#include "test_support.h"

// A window that grows: the zoom that fits, the way from a zoomed pixel back to
// the template's, and a dialog whose controls, font and drawing follow it.
namespace {

using namespace platform;
using platform_test::MakeTemplate;
using platform_test::RecordingDialog;
using units::FitZoom;
using units::Unzoomed;
using units::Zoom;
using units::Zoomed;

struct FitCase {
  const char* name;
  int areaWidth, areaHeight;
  // Compared part by part, so the fraction has to come in lowest terms: 862 / 431 must be 2/1.
  Zoom expected;
};

class FitZoomOf : public testing::TestWithParam<FitCase> {};

// An area of 2000 x 322 allows 4.6 times across but only 2 down, so 2/1 is right; 300 x 100 would
// give less than 1 and is held at 1/1.
TEST_P(FitZoomOf, TakesTheSmallerFactor) {
  const FitCase& c = GetParam();
  const Zoom zoom = FitZoom(c.areaWidth, c.areaHeight, 431, 161);
  EXPECT_EQ(zoom.num, c.expected.num);
  EXPECT_EQ(zoom.den, c.expected.den);
}

INSTANTIATE_TEST_SUITE_P(Areas, FitZoomOf,
                         testing::Values(FitCase{"TemplateSize", 431, 161, {1, 1}},
                                         FitCase{"Twice", 862, 322, {2, 1}},
                                         FitCase{"WideWindowGoesByItsHeight", 2000, 322, {2, 1}},
                                         FitCase{"TallWindowGoesByItsWidth", 862, 1000, {2, 1}},
                                         FitCase{"ThreeHalves", 646, 2000, {646, 431}},
                                         FitCase{"NeverBelowTheTemplate", 300, 100, {1, 1}},
                                         FitCase{"NarrowerOnlyStaysAtOne", 400, 900, {1, 1}}),
                         [](const testing::TestParamInfo<FitCase>& info) {
                           // GoogleTest makes this part of the test's name, so names must be
                           // unique and hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(Zoomed, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(Zoomed(15, {1, 1}), 15);
  EXPECT_EQ(Zoomed(15, {2, 1}), 30);
  EXPECT_EQ(Zoomed(1, {3, 2}), 2);    // 1.5
  EXPECT_EQ(Zoomed(-1, {3, 2}), -2);  // -1.5
  EXPECT_EQ(Zoomed(3, {5, 4}), 4);    // 3.75
  EXPECT_EQ(Zoomed(431, {646, 431}), 646);
}

// Every zoomed pixel belongs to exactly one template pixel, and every
// template pixel comes back from each of its zoomed ones.
TEST(Unzoomed, IsTheWayBackForEveryPixel) {
  const Zoom zooms[] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {646, 431}, {1000, 161}, {17, 16}};
  for (const Zoom zoom : zooms) {
    for (int b = 0; b < 500; ++b) {
      // Template pixel b owns the zoomed pixels from its own start up to the next one's. At 3/2,
      // pixel 0 owns 0 and 1, pixel 1 only 2, and pixel 2 owns 3 and 4.
      for (int x = Zoomed(b, zoom); x < Zoomed(b + 1, zoom); ++x) {
        ASSERT_EQ(Unzoomed(x, zoom), b) << x << " at " << zoom.num << "/" << zoom.den;
      }
    }
    // Left of the origin the result must not be cut to 0, or a point outside would count as pixel
    // 0.
    EXPECT_EQ(Unzoomed(-1, zoom), -1);
  }
}

const ControlTemplate kGrid[] = {
    {101, ControlKind::StaticCentre, "16", 10, 18, 10, 11, 0},
    {150, ControlKind::ListBox, "", 91, 18, 144, 58, kBorder},
};

// 246 x 99 template units become 431 x 161 pixels: 7/4 pixels a unit across, 13/8 down, rounded.
DialogTemplate GrowingTemplate() {
  return MakeTemplate(kGrid, 246, 99, kCaptionBar | kSizingFrame);
}

// Grows the window's client room to twice the template's size.
void Double(Dialog& window) {
  // Adding the client's size once doubles it only while the client fills its room, as it does at
  // zoom 1.
  const QSize client = window.Client()->size();
  window.resize(window.size() + client);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.Client()->size() == client * 2; }));
}

// The window member is built before the constructor's body shows it. ASSERT cannot stand in a
// constructor because it returns, hence EXPECT.
class GrowingDialog : public testing::Test {
 protected:
  GrowingDialog() {
    window.ShowWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  RecordingDialog window{GrowingTemplate(), nullptr, Growth::ZoomToFit};
};

TEST_F(GrowingDialog, StartsAtTheTemplateSize) {
  EXPECT_EQ(window.Client()->size(), QSize(431, 161));
  EXPECT_EQ(window.Zoom(), (Zoom{1, 1}));
  // The width is what lies between rounded edges: 10 units are 17.5 pixels, so 18, and 20 units
  // are 35, which leaves 17.
  EXPECT_EQ(window.Control(101)->geometry(), QRect(18, 29, 17, 18));
  EXPECT_EQ(window.Control(101)->font().pixelSize(), 11);
}

TEST_F(GrowingDialog, TwiceTheRoomDoublesControlsFontAndDrawing) {
  const QRect cell = window.Control(101)->geometry();
  const QRect list = window.Control(150)->geometry();
  auto* listBox = qobject_cast<QListWidget*>(window.Control(150));
  const int bar = listBox->verticalScrollBar()->sizeHint().width();
  // The box comes first, as left, top, right and bottom. Start and end are the same point, (19,
  // 36), which gives the whole ring.
  const ArcShape ring{19, 28, 34, 43, 19, 36, 19, 36, 0x0000FF};
  window.SetDrawing({ring});
  Double(window);
  EXPECT_EQ(window.Zoom(), (Zoom{2, 1}));
  EXPECT_EQ(window.Control(101)->geometry(), QRect(cell.topLeft() * 2, cell.size() * 2));
  EXPECT_EQ(window.Control(150)->geometry(), QRect(list.topLeft() * 2, list.size() * 2));
  EXPECT_EQ(window.Control(101)->font().pixelSize(), 22);
  EXPECT_EQ(window.Control(150)->font().pixelSize(), 22);
  EXPECT_EQ(listBox->verticalScrollBar()->sizeHint().width(), 2 * bar) << "the list grows whole";
  // What is drawn stays in template pixels; it is painted zoomed.
  ASSERT_EQ(window.Drawing().size(), 1u);
  const ArcShape zoomed = ZoomedArc(window.Drawing()[0], window.Zoom());
  // Doubled, the box runs from 38 to 68 and from 56 to 86. The rectangle is 29 and not 30 wide, as
  // the right and bottom edges are left out.
  EXPECT_EQ(ToQtArc(zoomed).rect, QRect(38, 56, 29, 29));
  EXPECT_EQ(ZoomedPenWidth(window.Zoom()), 2);
}

// The ring painted at twice the size covers twice the box, over its cell.
TEST_F(GrowingDialog, TheRingIsPaintedTwiceAsLargeOverItsCell) {
  const auto blueBox = [this] {
    const QImage image = window.Client()->grab().toImage();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // Only pure blue counts, so blended edge pixels are ignored. Uniting with the null
        // rectangle gives the first pixel found.
        if (image.pixelColor(x, y) == QColor(0, 0, 255)) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  };
  window.SetDrawing({{19, 28, 34, 43, 19, 36, 19, 36, 0x0000FF}});
  const QRect atOne = blueBox();
  EXPECT_EQ(atOne, QRect(19, 28, 15, 15));
  Double(window);
  const QRect atTwo = blueBox();
  // One pixel of tolerance, since the pen is now two pixels wide around the outline.
  EXPECT_NEAR(atTwo.left(), 2 * atOne.left(), 1);
  EXPECT_NEAR(atTwo.top(), 2 * atOne.top(), 1);
  EXPECT_NEAR(atTwo.width(), 2 * atOne.width(), 1);
  EXPECT_NEAR(atTwo.height(), 2 * atOne.height(), 1);
  const QRect cell = window.Control(101)->geometry();
  EXPECT_TRUE(atTwo.adjusted(-2, -2, 2, 2).intersects(cell));
  EXPECT_TRUE(atTwo.contains(cell.center())) << "the ring stands around its day";
}

TEST_F(GrowingDialog, ClicksArriveInTemplatePixels) {
  Double(window);
  // At 2/1 template pixel 26 covers 52 and 53, and 35 covers 70 and 71, so (53, 71) is (26, 35)
  // while (54, 70) is already in column 27.
  QTest::mouseClick(window.Client(), Qt::LeftButton, Qt::NoModifier, QPoint(53, 71));
  QTest::mouseClick(window.Client(), Qt::LeftButton, Qt::NoModifier, QPoint(54, 70));
  ASSERT_EQ(window.clicks.size(), 2u);
  EXPECT_EQ(window.clicks[0], std::make_pair(26, 35));
  EXPECT_EQ(window.clicks[1], std::make_pair(27, 35));
}

// Room of another shape: the largest zoom that does not stretch, centred.
TEST_F(GrowingDialog, SpareRoomIsSharedOnBothSides) {
  const QSize client = window.Client()->size();
  // The height allows exactly 2/1, which uses 862 pixels of the width; the 200 left over put 100
  // on each side.
  window.resize(window.size() + QSize(client.width() + 200, client.height()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.Client()->size() == client * 2; }));
  const QWidget* room = window.Client()->parentWidget();
  EXPECT_EQ(window.Client()->x(), (room->width() - window.Client()->width()) / 2);
  EXPECT_EQ(window.Client()->x(), 100);
  EXPECT_EQ(window.Client()->y(), 0);
}

TEST_F(GrowingDialog, NeverSmallerThanTheTemplate) {
  window.resize(100, 50);
  QApplication::processEvents();
  EXPECT_EQ(window.Client()->size(), QSize(431, 161));
  EXPECT_EQ(window.Zoom(), (Zoom{1, 1}));
}

// A dialog that keeps its template's size stays in the top left corner.
TEST(TemplateSizeDialog, KeepsItsClientWhenEnlarged) {
  // Without a growth argument the zoom stays at 1/1 and the client is not centred either.
  RecordingDialog window{GrowingTemplate(), nullptr};
  window.ShowWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.resize(window.size() * 2);
  QApplication::processEvents();
  EXPECT_EQ(window.Client()->geometry(), QRect(0, 0, 431, 161));
  EXPECT_EQ(window.Zoom(), (Zoom{1, 1}));
  EXPECT_EQ(window.Control(101)->font().pixelSize(), 11);
}

}  // namespace
