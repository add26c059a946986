// The About box: it makes the data directory, shows its two texts and its
// picture button, and closes on that button and on Esc.
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

int CountColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  }
  return count;
}

// The first row, from the top, that holds a pixel of the colour.
int FirstRowOf(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) return y;
    }
  }
  return -1;
}

constexpr QRgb kBlue = qRgb(0x00, 0x00, 0xC0);
constexpr QRgb kYellow = qRgb(0xFF, 0xFF, 0x00);

TEST_F(CalWindowTest, AboutMakesTheMissingDataDirectoryAndShowsBothTexts) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  ASSERT_FALSE(std::filesystem::exists("VESPRDAT"));
  window().SetDrawing({});
  std::string title, text, notice;
  bool madeWhileOpen = false;
  WhenDialogOpens([&](QWidget* dialog) {
    title = dialog->windowTitle().toStdString();
    text = AsDialog(dialog)->ControlText(id::about::kText);
    notice = AsDialog(dialog)->ControlText(id::about::kNotice);
    madeWhileOpen = std::filesystem::is_directory("VESPRDAT");
    Click(dialog, id::about::kOkButton);
  });
  TriggerMenu({"&Help", "&About"});
  EXPECT_EQ(title, "About Vespria");
  EXPECT_GT(text.size(), 80u);
  EXPECT_NE(text.find("VESPRDAT"), std::string::npos);
  EXPECT_FALSE(notice.empty());
  EXPECT_EQ(notice.find('\n'), std::string::npos);
  EXPECT_TRUE(madeWhileOpen);
  struct stat info {};
  ASSERT_EQ(stat("VESPRDAT", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  window().activateWindow();
  QTRY_VERIFY(!window().Drawing().empty());
}

TEST_F(CalWindowTest, AboutAgainLeavesTheDirectoryAndItsFilesAlone) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  WriteFile("VESPRDAT/MN19951.MDB", "1010:00 AM Kept\n");
  WhenDialogOpens([&](QWidget* dialog) { Click(dialog, id::about::kOkButton); });
  TriggerMenu({"&Help", "&About"});
  EXPECT_EQ(ReadFile("VESPRDAT/MN19951.MDB"), "1010:00 AM Kept\n");
}

TEST_F(CalWindowTest, AboutButtonShowsItsTwoPicturesAndEscClosesTheBox) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  window().SetDrawing({});
  QImage rest, pressed;
  QSize size;
  bool closedByEsc = false;
  WhenDialogOpens([&](QWidget* dialog) {
    QWidget* button = AsDialog(dialog)->Control(id::about::kOkButton);
    size = button->size();
    rest = button->grab().toImage();
    QTest::mousePress(button, Qt::LeftButton);
    pressed = button->grab().toImage();
    // Let go outside the button: no click, the box stays.
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closedByEsc = !dialog->isVisible();
  });
  TriggerMenu({"&Help", "&About"});
  EXPECT_TRUE(closedByEsc);
  EXPECT_EQ(size, QSize(63, 39));
  // Blue ground and the yellow calendar leaf in both pictures.
  EXPECT_GT(CountColour(rest, kBlue), 1000);
  EXPECT_GT(CountColour(pressed, kBlue), 1000);
  EXPECT_GT(CountColour(rest, kYellow), 10);
  // Pressed, the picture lies lower.
  EXPECT_EQ(FirstRowOf(pressed, kYellow), FirstRowOf(rest, kYellow) + 2);
  EXPECT_NE(rest, pressed);
  window().activateWindow();
  QTRY_VERIFY(!window().Drawing().empty());
}

}  // namespace
