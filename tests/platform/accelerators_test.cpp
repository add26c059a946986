/*
 * Sends keys to a main window whose list box has the focus and records the commands that come out.
 * The fixture gives the whole range of command numbers a handler that notes its number, installs
 * the table and waits until the window is active. A test then compares the noted commands, while
 * the list's selection and the focus show whether the key also reached the control. The last tests
 * put a modal dialog or another window in front, where the same keys must give no command.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QtTest/QTest>

#include "test_support.h"

// The accelerator table sees keys before the main window's controls, and only
// while the main window is active with no modal dialog or popup up.
namespace {

using namespace platform;
using platform_test::MakeTemplate;
using platform_test::RecordingDialog;
using platform_test::RunModal;

const ControlTemplate kMain[] = {
    {101, ControlKind::StaticCentre, "1", 10, 18, 10, 11, 0},
    {150, ControlKind::ListBox, "", 91, 18, 144, 58, kBorder},
    {151, ControlKind::StaticCentre, "", 92, 9, 144, 8, kGroup},
};

// Modifiers have to match exactly: PageUp has rows for Shift and for Ctrl, but both held together
// match neither, and F4 without Alt gives nothing. The character is used by the Letter rows only
// and is 0 in the others.
const Accelerator kTable[] = {
    {Key::F4, 0, kAlt, 1154},        {Key::F1, 0, 0, 1410},
    {Key::Letter, 'N', kCtrl, 1205}, {Key::Letter, 'T', kCtrl, 1330},
    {Key::PageUp, 0, kShift, 1311},  {Key::PageDown, 0, kShift, 1312},
    {Key::PageUp, 0, kCtrl, 1321},   {Key::PageDown, 0, kCtrl, 1322},
    {Key::PageUp, 0, 0, 1301},       {Key::PageDown, 0, 0, 1302},
    {Key::Tab, 0, 0, 1000},          {Key::Tab, 0, kShift, 1001},
    {Key::Delete, 0, kShift, 1201},  {Key::Insert, 0, kShift, 1203},
    {Key::Insert, 0, kCtrl, 1202},   {Key::Delete, 0, 0, 1204},
};

class Accelerators : public testing::Test {
 protected:
  void SetUp() override {
    for (int command = 1000; command <= 1500; ++command) {
      // The number is captured by value, so each handler keeps its own and not the loop's last
      // one.
      main.OnCommand(command, [this, command] { commands.push_back(command); });
    }
    InstallAccelerators(&main, kTable);
    main.ShowWindow();
    // The table answers only in an active window, so without this wait a key could come too early
    // and give no command. A failed assertion here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    list = main.ListBoxControl(150);
    for (int i = 0; i < 30; ++i) list.Add("line " + std::to_string(i));
    list.Select(10);
    list.widget()->setFocus();
  }

  RecordingDialog main{MakeTemplate(kMain, 246, 99), nullptr};
  // Empty until SetUp binds it to control 150 of the window.
  ListBox list{nullptr};
  std::vector<int> commands;
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int command;  // 0: no command
};

// Adds the parameter to the fixture by the interface alone, as the fixture already is a
// testing::Test.
class AcceleratorKeys : public Accelerators, public testing::WithParamInterface<KeyCase> {};

TEST_P(AcceleratorKeys, RunTheirCommandBeforeTheFocusedControl) {
  const KeyCase& c = GetParam();
  QTest::keyClick(list.widget(), c.key, c.modifiers);
  // With no command the key goes on to the list, which may act on it, so the selection is not
  // checked here.
  if (c.command == 0) {
    EXPECT_TRUE(commands.empty());
  } else {
    EXPECT_EQ(commands, std::vector<int>{c.command});
    // The list box never saw the key: its selection did not move.
    EXPECT_EQ(list.Selected(), 10);
    // Tab would have moved the focus if the window had handled it as usual.
    EXPECT_EQ(QApplication::focusWidget(), list.widget());
  }
}

// Qt reports Shift+Tab as Key_Backtab, but the plain Tab key with Shift must give 1001 too. The
// keypad flag is no modifier of the table, so PageUp on the keypad still runs 1301.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorKeys,
    testing::Values(KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, 1000},
                    KeyCase{"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 1001},
                    KeyCase{"ShiftTab", Qt::Key_Tab, Qt::ShiftModifier, 1001},
                    KeyCase{"PageUp", Qt::Key_PageUp, Qt::NoModifier, 1301},
                    KeyCase{"PageDown", Qt::Key_PageDown, Qt::NoModifier, 1302},
                    KeyCase{"ShiftPageUp", Qt::Key_PageUp, Qt::ShiftModifier, 1311},
                    KeyCase{"CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier, 1321},
                    KeyCase{"CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier, 1322},
                    KeyCase{"KeypadPageUp", Qt::Key_PageUp, Qt::KeypadModifier, 1301},
                    KeyCase{"CtrlShiftPageUp", Qt::Key_PageUp,
                            Qt::ControlModifier | Qt::ShiftModifier, 0},
                    KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, 1204},
                    KeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, 1201},
                    KeyCase{"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier, 1202},
                    KeyCase{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, 1203},
                    KeyCase{"Insert", Qt::Key_Insert, Qt::NoModifier, 0},
                    KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, 1410},
                    KeyCase{"AltF4", Qt::Key_F4, Qt::AltModifier, 1154},
                    KeyCase{"F4", Qt::Key_F4, Qt::NoModifier, 0},
                    KeyCase{"CtrlN", Qt::Key_N, Qt::ControlModifier, 1205},
                    KeyCase{"CtrlT", Qt::Key_T, Qt::ControlModifier, 1330},
                    KeyCase{"PlainN", Qt::Key_N, Qt::NoModifier, 0},
                    KeyCase{"CtrlShiftN", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(Accelerators, UnmatchedKeysReachTheControl) {
  QTest::keyClick(list.widget(), Qt::Key_Down);
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(list.Selected(), 11);
}

TEST_F(Accelerators, SilentWhileAModalDialogIsUp) {
  const ControlTemplate controls[] = {{1, ControlKind::Button, "Button", 5, 5, 32, 20, kDefault}};
  Dialog modal(MakeTemplate(controls), &main);
  // The first key goes straight to the list behind the dialog, the others to the dialog's own
  // button, so neither way may reach the owner's table. The value given to EndDialog comes back as
  // the result.
  const int result = RunModal(modal, [&] {
    QTest::keyClick(list.widget(), Qt::Key_Tab);
    QTest::keyClick(modal.Control(1), Qt::Key_PageUp);
    QTest::keyClick(modal.Control(1), Qt::Key_N, Qt::ControlModifier);
    modal.EndDialog(1);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(commands.empty());
  // The owner is active again once the dialog has gone, and its table answers.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &main; }));
  // Nothing was recorded before, so a single 1000 proves that no earlier key was kept and run
  // late.
  QTest::keyClick(list.widget(), Qt::Key_Tab);
  EXPECT_EQ(commands, std::vector<int>{1000});
}

// No modal dialog is involved: losing the activation alone silences the table, for a key in the
// other window and for one sent directly to the list.
TEST_F(Accelerators, SilentWhileAnotherWindowIsActive) {
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QTest::keyClick(&other, Qt::Key_PageUp);
  QTest::keyClick(list.widget(), Qt::Key_PageUp);
  EXPECT_TRUE(commands.empty());
}

}  // namespace
