/*
 * Builds dialogs from control templates and checks the widgets that come out: their place in
 * pixels, their class, and how text, clicks and checks pass through them. Most tests share one
 * template with a control of nearly every kind; the tests of edits, radios and pictures build
 * small ones of their own. RecordingDialog keeps the clicks that reach its client and counts its
 * setups, which lets a test see what was passed on. Controls can be looked up as soon as the
 * dialog is constructed, but tests with mouse or keyboard input show the window first.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest/QTest>

#include "platform/fitting_line_edit.h"
#include "platform/picture_button.h"
#include "platform/shade_frame.h"
#include "test_support.h"

// How templates become widgets: placement, kinds, lookup and texts.
namespace {

using namespace platform;
using platform_test::MakeTemplate;
using platform_test::RecordingDialog;

// Identifier 103 is given twice, to a static and then to a frame, and one static has -1; the
// lookup test depends on both. Moving a control also changes the expected pixels and the point
// where the background is sampled.
const ControlTemplate kMixed[] = {
    {103, ControlKind::StaticCentre, "17", 10, 18, 10, 11, 0},
    {150, ControlKind::ListBox, "", 91, 18, 144, 58, kBorder},
    {-1, ControlKind::StaticLeft, "Time:", 10, 13, 19, 8, 0},
    {103, ControlKind::ShadeBox, "", 7, 8, 233, 72, 0},
    {202, ControlKind::Edit, "", 33, 26, 101, 12, kBorder | kTabStop},
    {300, ControlKind::MultiLineEdit, "", 150, 80, 80, 15, kBorder | kTabStop},
    {kIdOk, ControlKind::Button, "Button", 5, 58, 32, 20, kDefault | kTabStop},
    {kIdCancel, ControlKind::Button, "Button", 54, 58, 32, 20, kTabStop},
    {kIdHelp, ControlKind::Button, "Button", 103, 58, 36, 24, kTabStop},
    {305, ControlKind::Button, ">>", 140, 58, 20, 12, kTabStop},
    {104, ControlKind::ShadeLine, "", 0, 48, 145, 36, 0},
};

class DialogLayout : public testing::Test {
 protected:
  RecordingDialog dialog{MakeTemplate(kMixed, 246, 99), nullptr};
};

struct Placement {
  int id;
  QRect pixels;
};

// The edges are rounded, not the size. For (10, 18) 10 x 11 the left edge is 17.5, so 18, and the
// right edge 20 x 1.75 = 35, which makes the width 17, though 10 units alone would round to 18.
// Top and bottom are 29.25 and 47.125, so 29 and 47, a height of 18.
TEST_F(DialogLayout, PlacesControlsInDialogUnits) {
  // 1.75 px across and 1.625 px down per unit, edges rounded.
  const Placement expected[] = {
      {103, QRect(18, 29, 17, 18)},       // (10, 18) 10 x 11
      {150, QRect(159, 29, 252, 95)},     // (91, 18) 144 x 58
      {202, QRect(58, 42, 177, 20)},      // (33, 26) 101 x 12
      {kIdOk, QRect(9, 94, 56, 33)},      // (5, 58) 32 x 20
      {kIdHelp, QRect(180, 94, 63, 39)},  // (103, 58) 36 x 24
      {104, QRect(0, 78, 254, 59)},       // (0, 48) 145 x 36
  };
  for (const Placement& p : expected) {
    ASSERT_NE(dialog.Control(p.id), nullptr) << p.id;
    EXPECT_EQ(dialog.Control(p.id)->geometry(), p.pixels) << "control " << p.id;
  }
  EXPECT_EQ(dialog.Client()->size(), QSize(431, 161));  // 246 x 99 units
}

TEST_F(DialogLayout, MakesTheWidgetOfEachKind) {
  EXPECT_NE(qobject_cast<QLabel*>(dialog.Control(103)), nullptr);
  EXPECT_NE(qobject_cast<QListWidget*>(dialog.Control(150)), nullptr);
  EXPECT_NE(qobject_cast<FittingLineEdit*>(dialog.Control(202)), nullptr);
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(dialog.Control(300)), nullptr);
  EXPECT_NE(qobject_cast<ShadeFrame*>(dialog.Control(104)), nullptr);
  // The three buttons with a picture share the caption "Button", so the caption cannot be what
  // selects it. A button with an ordinary identifier such as 305 gets none.
  const std::pair<int, PictureButton::Picture> pictures[] = {
      {kIdOk, PictureButton::Picture::Ok},
      {kIdCancel, PictureButton::Picture::Cancel},
      {kIdHelp, PictureButton::Picture::Help},
      {305, PictureButton::Picture::None},
  };
  for (const auto& [id, picture] : pictures) {
    auto* button = qobject_cast<PictureButton*>(dialog.Control(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->picture(), picture) << id;
  }
  auto* list = qobject_cast<QListWidget*>(dialog.Control(150));
  // The scroll bar shows even while the list is empty.
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(DialogLayout, LookupFindsTheFirstControlOfAnIdentifier) {
  // The frame 103 comes after the static 103 and is never found.
  EXPECT_NE(qobject_cast<QLabel*>(dialog.Control(103)), nullptr);
  dialog.SetControlText(103, "25");
  EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(103))->text(), QStringLiteral("25"));
  EXPECT_EQ(dialog.ControlText(103), "25");
  // The template does have a control with -1, but that number marks controls nobody looks up, so
  // the answer is null as for an unknown identifier. The text of a missing control is empty.
  EXPECT_EQ(dialog.Control(-1), nullptr);
  EXPECT_EQ(dialog.Control(4711), nullptr);
  EXPECT_EQ(dialog.ControlText(4711), "");
}

TEST_F(DialogLayout, TextsCrossAsUtf8InAnyScript) {
  // The literal is split before the 5 because a hex escape takes in all the hex digits that
  // follow: "\xAC5" would be read as one number. C3 A9 is the e with acute, E2 82 AC the euro
  // sign.
  dialog.SetControlText(202, "Caf\xC3\xA9 \xE2\x82\xAC" "5");
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(202))->text(),
            QString::fromStdU16String(u"Caf\u00E9 \u20AC5"));
  qobject_cast<QLineEdit*>(dialog.Control(202))->setText(QString::fromStdU16String(u"\u03A9 ok"));
  EXPECT_EQ(dialog.ControlText(202), "\xCE\xA9 ok");
  dialog.SetCaption("M\xC3\xA4rz 1995");
  EXPECT_EQ(dialog.windowTitle(), QString::fromStdU16String(u"M\u00E4rz 1995"));
}

// The dialog's side uses \r\n and the widget \n alone, so the text is converted both ways and
// comes back unchanged.
TEST_F(DialogLayout, MultiLineTextUsesCarriageReturnLineFeed) {
  dialog.SetControlText(300, "first\r\nsecond");
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dialog.Control(300))->toPlainText(),
            QStringLiteral("first\nsecond"));
  EXPECT_EQ(dialog.ControlText(300), "first\r\nsecond");
}

TEST_F(DialogLayout, StaticsLetClicksThroughToTheClient) {
  dialog.ShowWindow();
  const QPoint onDay = dialog.Control(103)->geometry().center();
  // Nothing under a static takes the mouse: the press belongs to the client.
  EXPECT_EQ(dialog.Client()->childAt(onDay), nullptr);
  QTest::mouseClick(dialog.Client(), Qt::LeftButton, {}, onDay);
  ASSERT_EQ(dialog.clicks.size(), 1u);
  EXPECT_EQ(dialog.clicks[0], std::make_pair(onDay.x(), onDay.y()));
  // Both presses of a double click are presses.
  QTest::mouseDClick(dialog.Client(), Qt::LeftButton, {}, onDay);
  // How many presses a simulated double click sends is left open: at least one more must have
  // come, and the last must be at the same point.
  ASSERT_GE(dialog.clicks.size(), 2u);
  EXPECT_EQ(dialog.clicks.back(), std::make_pair(onDay.x(), onDay.y()));
  // Cut back to one, so that a click leaking out of the list box would show up as a second.
  dialog.clicks.resize(1);
  // The list box keeps its own clicks.
  auto* list = qobject_cast<QListWidget*>(dialog.Control(150));
  // A list widget takes the mouse through its viewport, so the click is sent there.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(dialog.clicks.size(), 1u);
}

TEST_F(DialogLayout, BackgroundIsTheGreyDialogFace) {
  dialog.ShowWindow();
  const QImage image = dialog.Client()->grab().toImage();
  // Between the grid and the list, inside the frame: bare dialog face.
  EXPECT_EQ(image.pixelColor(100, 140), QColor(0xc0, 0xc0, 0xc0));
}

// Construction alone does not run the setup. The first Create does, and neither a second Create
// nor ShowWindow may run it again.
TEST_F(DialogLayout, SetupWindowRunsOnce) {
  EXPECT_EQ(dialog.setups, 0);
  dialog.Create();
  dialog.Create();
  dialog.ShowWindow();
  EXPECT_EQ(dialog.setups, 1);
}

// Typing stops when the next character would no longer fit: 36 units are 63 pixels, far too few
// for 60 letters W. The exact number depends on the font, so the test asks only that the text fits
// and that one more W would not.
TEST(SingleLineEdit, RefusesInputBeyondItsWidth) {
  const ControlTemplate controls[] = {{201, ControlKind::Edit, "", 10, 10, 36, 12, kBorder}};
  RecordingDialog dialog(MakeTemplate(controls), nullptr);
  dialog.ShowWindow();
  auto* edit = qobject_cast<FittingLineEdit*>(dialog.Control(201));
  ASSERT_NE(edit, nullptr);
  QTest::keyClicks(edit, QString(60, QLatin1Char('W')));
  const QString full = edit->text();
  EXPECT_GT(full.size(), 2);
  EXPECT_LT(full.size(), 60);
  EXPECT_TRUE(edit->Fits(full));
  EXPECT_FALSE(edit->Fits(full + QLatin1Char('W')));
  EXPECT_LT(edit->fontMetrics().horizontalAdvance(full), edit->width());
  // Full stays full; deleting makes room again.
  QTest::keyClicks(edit, QStringLiteral("W"));
  EXPECT_EQ(edit->text(), full);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QStringLiteral("W"));
  EXPECT_EQ(edit->text(), full);
}

// Text set by the program is not held to the width. Backspace must then work although the shorter
// text is still too long; a check that refused whatever does not fit would lock the field.
TEST(SingleLineEdit, TextSetTooLongCanStillBeShortened) {
  const ControlTemplate controls[] = {{201, ControlKind::Edit, "", 10, 10, 20, 12, kBorder}};
  RecordingDialog dialog(MakeTemplate(controls), nullptr);
  dialog.ShowWindow();
  dialog.SetControlText(201, "a text far too long for this field");
  auto* edit = qobject_cast<QLineEdit*>(dialog.Control(201));
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(dialog.ControlText(201), "a text far too long for this fiel");
}

// kGroup starts a group that runs until the next kGroup, which gives 402 and 403, 413 and 414, 411
// and 412. The buttons of a group need not stand in the order of their places on the dialog: 411
// lies below 412.
const ControlTemplate kRadios[] = {
    {402, ControlKind::Radio, "1 month", 15, 21, 39, 10, kGroup},
    {403, ControlKind::Radio, "Two months", 61, 21, 50, 10, 0},
    {413, ControlKind::Radio, "Back", 62, 66, 32, 10, kGroup},
    {414, ControlKind::Radio, "Forward", 116, 66, 37, 10, 0},
    {400, ControlKind::Edit, "", 15, 101, 50, 12, kBorder | kTabStop},
    {411, ControlKind::Radio, "Both", 46, 142, 91, 10, kGroup},
    {412, ControlKind::Radio, "Either phrase any day", 46, 132, 30, 10, 0},
    {-1, ControlKind::StaticLeft, "Direction", 15, 67, 40, 8, kGroup},
};

TEST(RadioButtons, GroupsAreIndependent) {
  RecordingDialog dialog(MakeTemplate(kRadios, 184, 206), nullptr);
  std::vector<std::pair<int, int>> notes;
  for (int id : {402, 403, 413, 414, 411, 412}) {
    dialog.OnNotify(id, [&notes, id](int code) { notes.emplace_back(id, code); });
  }
  dialog.ShowWindow();
  dialog.CheckRadioButton(402, 403, 402);
  dialog.CheckRadioButton(411, 412, 412);
  dialog.CheckRadioButton(413, 414, 413);
  EXPECT_TRUE(notes.empty());  // checking by program sends nothing
  // The point lies near the left edge, on the button's mark.
  QTest::mouseClick(dialog.Control(414), Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(dialog.IsButtonChecked(414));
  EXPECT_FALSE(dialog.IsButtonChecked(413));
  EXPECT_TRUE(dialog.IsButtonChecked(402));
  EXPECT_TRUE(dialog.IsButtonChecked(412));
  // Only the clicked button reports; 413, which lost its mark through the click, sends nothing.
  EXPECT_EQ(notes, (std::vector<std::pair<int, int>>{{414, kNotifyClick}}));
  QTest::mouseClick(dialog.Control(411), Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(dialog.IsButtonChecked(411));
  EXPECT_FALSE(dialog.IsButtonChecked(412));
  EXPECT_TRUE(dialog.IsButtonChecked(414));
  // A label longer than its template width runs on instead of being cut off.
  EXPECT_GE(dialog.Control(412)->width(), dialog.Control(412)->sizeHint().width());
  // (15, 21) gives 26.25 and 34.125, rounded to 26 and 34.
  EXPECT_EQ(dialog.Control(402)->geometry().topLeft(), QPoint(26, 34));
  dialog.CheckRadioButton(402, 403, 403);
  EXPECT_FALSE(dialog.IsButtonChecked(402));
  EXPECT_TRUE(dialog.IsButtonChecked(403));
}

// The pictures have the button's own size, 36 x 24 units or 63 x 39 pixels here, so a point near
// the middle shows the picture's colour and nothing of the usual face.
TEST(PictureButtons, BitmapsReplaceTheFace) {
  const ControlTemplate controls[] = {
      {802, ControlKind::Button, "Button", 18, 93, 36, 24, kDefault}};
  RecordingDialog dialog(MakeTemplate(controls, 211, 123), nullptr);
  QPixmap rest(63, 39);
  rest.fill(Qt::blue);
  QPixmap pressed(63, 39);
  pressed.fill(Qt::red);
  dialog.SetButtonPictures(802, rest, pressed);
  const QImage face = dialog.Control(802)->grab().toImage();
  EXPECT_EQ(face.pixelColor(30, 20), QColor(Qt::blue));
  // Sets the pressed state directly, so the second picture is drawn without any mouse input.
  qobject_cast<QPushButton*>(dialog.Control(802))->setDown(true);
  EXPECT_EQ(dialog.Control(802)->grab().toImage().pixelColor(30, 20), QColor(Qt::red));
}

}  // namespace
