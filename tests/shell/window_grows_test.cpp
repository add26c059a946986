// The calendar window enlarged: grid, schedule, font and moon marks grow with
// it, clicks still find their days, and the size is kept for the next start.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "calendar/moon_marks.h"
#include "platform/arc_geometry.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "settings/window_size_store.h"
#include "tests/shell/cal_window_fixture.h"

using namespace calendar;

namespace {

// January 1995 begins on a Sunday: day d is cell d. Full moon on the 16th,
// new moon (the blue ring) on the 30th.
constexpr calendar::Date kTenthOfJanuary{1995, 1, 10};

class WindowGrowsTest : public CalWindowTest {
 protected:
  void StartInJanuary() { Start(kTenthOfJanuary, calendar::Weekday::Tuesday); }

  // Gives the client room of about num/den times the template's size.
  void GrowTo(int num, int den) {
    const QSize room(431 * num / den, 161 * num / den);
    QWidget* roomWidget = window().Client()->parentWidget();
    window().resize(window().size() - roomWidget->size() + room);
    EXPECT_TRUE(QTest::qWaitFor([&] { return roomWidget->size() == room; }));
    const units::Zoom zoom = units::FitZoom(room.width(), room.height(), 431, 161);
    EXPECT_EQ(window().Zoom(), zoom);
  }

  QRect CellGeometry(int cell) { return window().Control(id::cal::Cell(cell))->geometry(); }

  // The zoomed arc of the mark on a cell, as the window paints it.
  platform::QtArc ArcOnCell(int cellIndex) {
    calendar::MoonArc arcs[5];
    const int count = calendar::MoonMarkArcs(state().moonMarks, arcs);
    for (int i = 0; i < count; ++i) {
      if (state().moonMarks.entries[i].cellIndex != cellIndex) continue;
      const platform::ArcShape shape = window().Drawing().at(static_cast<size_t>(i));
      return platform::ToQtArc(platform::ZoomedArc(shape, window().Zoom()));
    }
    ADD_FAILURE() << "no mark on cell index " << cellIndex;
    return {};
  }

  // Where the blue ring is painted.
  QRect BlueBox() {
    const QImage image = GrabClient();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) == 0x0000FF) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }
};

TEST_F(WindowGrowsTest, AFirstRunStartsAtTheTemplateSize) {
  StartInJanuary();
  EXPECT_EQ(window().Client()->size(), QSize(431, 161));
  EXPECT_EQ(window().Zoom(), (units::Zoom{1, 1}));
  EXPECT_FALSE(window().isMaximized());
}

TEST_F(WindowGrowsTest, TwiceTheSizeDoublesCellsScheduleFontAndMarks) {
  StartInJanuary();
  const QRect cell16 = CellGeometry(16);
  const QRect list = window().Control(id::cal::kDayList)->geometry();
  const QRect heading = window().Control(id::cal::kDayHeading)->geometry();
  const int fontSize = window().Control(id::cal::Cell(16))->font().pixelSize();
  const platform::QtArc full = ArcOnCell(15);
  const platform::QtArc fresh = ArcOnCell(29);
  const QRect blue = BlueBox();

  GrowTo(2, 1);
  EXPECT_EQ(window().Zoom(), (units::Zoom{2, 1}));
  EXPECT_EQ(CellGeometry(16), QRect(cell16.topLeft() * 2, cell16.size() * 2));
  EXPECT_EQ(window().Control(id::cal::kDayList)->geometry(),
            QRect(list.topLeft() * 2, list.size() * 2));
  EXPECT_EQ(window().Control(id::cal::kDayHeading)->geometry(),
            QRect(heading.topLeft() * 2, heading.size() * 2));
  EXPECT_EQ(window().Control(id::cal::Cell(16))->font().pixelSize(), 2 * fontSize);
  EXPECT_EQ(window().Control(id::cal::kDayList)->font().pixelSize(), 2 * fontSize);

  // Each ring keeps its place on its cell, twice as far from the cell's corner.
  const platform::QtArc fullAtTwo = ArcOnCell(15);
  EXPECT_EQ(fullAtTwo.rect.topLeft() - CellGeometry(16).topLeft(),
            (full.rect.topLeft() - cell16.topLeft()) * 2);
  EXPECT_EQ(fullAtTwo.rect.width() + 1, 2 * (full.rect.width() + 1));
  EXPECT_EQ(fullAtTwo.startAngle, full.startAngle);
  EXPECT_EQ(fullAtTwo.spanAngle, full.spanAngle);
  const platform::QtArc freshAtTwo = ArcOnCell(29);
  EXPECT_EQ(freshAtTwo.rect.topLeft() - CellGeometry(30).topLeft(),
            (fresh.rect.topLeft() - CellGeometry(30).topLeft() / 2) * 2);

  // And is painted so: twice the box, around the 30th.
  const QRect blueAtTwo = BlueBox();
  EXPECT_NEAR(blueAtTwo.left(), 2 * blue.left(), 1);
  EXPECT_NEAR(blueAtTwo.top(), 2 * blue.top(), 1);
  EXPECT_NEAR(blueAtTwo.width(), 2 * blue.width(), 1);
  EXPECT_NEAR(blueAtTwo.height(), 2 * blue.height(), 1);
  EXPECT_TRUE(blueAtTwo.contains(CellGeometry(30).center()));
}

// The hit test works in template pixels; the window brings a click back there.
TEST_F(WindowGrowsTest, AClickOnADayCellStillSelectsThatDay) {
  StartInJanuary();
  for (const auto& [num, den] : {std::pair{2, 1}, std::pair{3, 2}, std::pair{7, 3}}) {
    GrowTo(num, den);
    for (const int day : {1, 7, 16, 22, 30, 31}) {
      ClickAt(CellGeometry(day).center());
      EXPECT_EQ(state().calendar.cursor.day, day) << "at " << num << "/" << den;
    }
    // Between two columns is no day: the selection stays.
    const QRect first = CellGeometry(1);
    const QRect second = CellGeometry(2);
    ClickAt(QPoint((first.right() + second.left()) / 2 + 1, first.center().y()));
    EXPECT_EQ(state().calendar.cursor.day, 31);
  }
}

TEST_F(WindowGrowsTest, TheSizeIsKeptForTheNextStart) {
  StartInJanuary();
  window().resize(700, 420);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().size() == QSize(700, 420); }));
  Close();
  StartInJanuary();
  EXPECT_EQ(window().size(), QSize(700, 420));
  EXPECT_EQ(window().Zoom(), (units::Zoom{700, 431})) << "as wide as the window";
  // The client of the width-bound zoom, centred in the height.
  EXPECT_EQ(window().Client()->width(), 700);
}

TEST_F(WindowGrowsTest, AMaximizedWindowOpensMaximizedOverItsOwnSize) {
  StartInJanuary();
  window().resize(600, 300);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().size() == QSize(600, 300); }));
  window().showMaximized();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().isMaximized(); }));
  Close();
  QSettings settings;
  settings.beginGroup(kWindowGroup);
  EXPECT_EQ(settings.value(kWindowWidthKey).toInt(), 600);
  EXPECT_EQ(settings.value(kWindowHeightKey).toInt(), 300);
  EXPECT_TRUE(settings.value(kWindowMaximizedKey).toBool());
  settings.endGroup();
  StartInJanuary();
  EXPECT_TRUE(window().isMaximized());
  window().showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().size() == QSize(600, 300); }));
}

struct KeptSize {
  const char* name;
  QVariant width, height;
  bool templateSize;  // the kept values are not used
};

class KeptSizeTest : public WindowGrowsTest, public testing::WithParamInterface<KeptSize> {};

TEST_P(KeptSizeTest, ANonsenseSizeOpensAtTheTemplateSizeAndAHugeOneFitsTheScreen) {
  {
    QSettings settings;
    settings.beginGroup(kWindowGroup);
    settings.setValue(kWindowWidthKey, GetParam().width);
    settings.setValue(kWindowHeightKey, GetParam().height);
  }
  StartInJanuary();
  const QSize screen = window().screen()->availableSize();
  if (GetParam().templateSize) {
    EXPECT_EQ(window().Client()->size(), QSize(431, 161));
  } else {
    EXPECT_LE(window().width(), screen.width());
    EXPECT_LE(window().height(), screen.height());
    EXPECT_GE(window().Client()->width(), 431);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kept, KeptSizeTest,
    testing::Values(KeptSize{"Words", QVariant("wide"), QVariant("tall"), true},
                    KeptSize{"Zero", QVariant(0), QVariant(0), true},
                    KeptSize{"Negative", QVariant(-500), QVariant(300), true},
                    KeptSize{"TooSmall", QVariant(10), QVariant(10), true},
                    KeptSize{"Huge", QVariant(100000), QVariant(100000), false}),
    [](const testing::TestParamInfo<KeptSize>& info) { return info.param.name; });

}  // namespace
