/*
 * Builds a menu bar from nested tables and checks that choosing an item runs the window's command
 * of that number. The first tests trigger the actions or inspect the bar without opening a menu.
 * The later ones open the hours popup, whose items are drawn in two columns by a ColumnMenuPanel,
 * and drive it with mouse and keys. Handlers push their numbers into one shared list, which is
 * cleared before a second choice is checked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>

#include "platform/column_menu_panel.h"
#include "test_support.h"

// Menu bars from menu tables, including popups whose items stand in columns.
namespace {

using namespace platform;
using platform_test::MakeTemplate;
using platform_test::RecordingDialog;

// The flag on 7:00 starts a second column, so 1:00 to 6:00 stand on the left and 7:00 to 12'00 on
// the right, with 7:00 beside 1:00. The ampersand marks the mnemonic; from 10 on it moves to a
// later character, because 1 and 2 are already taken.
const MenuItem kHours[] = {
    {"&1:00", 1101, 0, {}},
    {"&2:00", 1102, 0, {}},
    {"&3:00", 1103, 0, {}},
    {"&4:00", 1104, 0, {}},
    {"&5:00", 1105, 0, {}},
    {"&6:00", 1106, 0, {}},
    {"&7:00", 1107, kMenuNewColumn, {}},
    {"&8:00", 1108, 0, {}},
    {"&9:00", 1109, 0, {}},
    {"1&0:00", 1110, 0, {}},
    {"11&:00", 1111, 0, {}},
    {"12&'00", 1112, 0, {}},
};
// An entry that opens a popup has command 0 and points to its own table, so the inner tables are
// defined before the outer ones.
const MenuItem kBegin[] = {{"&AM", 0, 0, kHours}};
const MenuItem kTimes[] = {{"Begin", 0, 0, kBegin}};
// The text after the tab is the key shown at the right of the item.
const MenuItem kFile[] = {{"&Times", 0, 0, kTimes}, {"&Exit\tAlt+F4", 1154, 0, {}}};
const MenuItem kEdit[] = {
    {"&Cut\tShift+Del", 1201, 0, {}},
    {"", 0, kMenuSeparator, {}},
    {"&Notes\tCtrl+N", 1205, 0, {}},
};
const MenuItem kBar[] = {{"&File", 0, 0, kFile}, {"&Edit", 0, 0, kEdit}};

const ControlTemplate kControls[] = {{101, ControlKind::StaticCentre, "1", 10, 18, 10, 11, 0}};

class Menus : public testing::Test {
 protected:
  void SetUp() override {
    // Only the commands the tests expect get a handler; choosing another item would leave the list
    // empty.
    for (int command : {1101, 1106, 1107, 1108, 1112, 1154, 1201, 1205}) {
      window.OnCommand(command, [this, command] { commands.push_back(command); });
    }
    window.SetMenu(kBar);
  }

  // Searches nested popups too and compares the whole text, including the ampersand and any part
  // after the tab. Returns null if nothing matches.
  QAction* ActionNamed(const QString& text) const {
    for (QAction* action : window.MenuBar()->findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

  QMenu* PopupNamed(const QString& title) const {
    for (QMenu* menu : window.MenuBar()->findChildren<QMenu*>()) {
      if (menu->title() == title) return menu;
    }
    return nullptr;
  }

  RecordingDialog window{MakeTemplate(kControls, 246, 99), nullptr};
  std::vector<int> commands;
};

TEST_F(Menus, CommandItemsRunTheirCommand) {
  const std::pair<QString, int> items[] = {
      {QStringLiteral("&Exit\tAlt+F4"), 1154},
      {QStringLiteral("&Notes\tCtrl+N"), 1205},
      {QStringLiteral("&1:00"), 1101},
      {QStringLiteral("&8:00"), 1108},  // second column of a column popup
      {QStringLiteral("12&'00"), 1112},
  };
  for (const auto& [text, command] : items) {
    commands.clear();
    QAction* action = ActionNamed(text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    action->trigger();
    EXPECT_EQ(commands, std::vector<int>{command}) << text.toStdString();
  }
}

// Key texts such as Alt+F4 stay part of the label. No action has a shortcut, so the menu itself
// does not react to those keys.
TEST_F(Menus, KeysAreShownButNeverBound) {
  for (QAction* action : window.MenuBar()->findChildren<QAction*>()) {
    EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
  }
  const QList<QAction*> edit = PopupNamed(QStringLiteral("&Edit"))->actions();
  ASSERT_EQ(edit.size(), 3);
  EXPECT_TRUE(edit[1]->isSeparator());
}

TEST_F(Menus, SitsAboveTheClientWhichKeepsItsSize) {
  window.ShowWindow();
  // The 246 by 99 units of the template come to 431 by 161 pixels, and the menu bar takes nothing
  // away from that.
  EXPECT_EQ(window.Client()->size(), QSize(431, 161));
  EXPECT_GE(window.Client()->geometry().top(), window.MenuBar()->geometry().bottom());
  EXPECT_GT(window.MenuBar()->height(), 0);
}

// Opens the hours popup over an active window before each test, because sizes and key handling
// depend on it being on screen.
class ColumnPopup : public Menus {
 protected:
  void SetUp() override {
    // The base setup comes first: it builds the menu in which the popup is looked up.
    Menus::SetUp();
    window.ShowWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    popup = PopupNamed(QStringLiteral("&AM"));
    ASSERT_NE(popup, nullptr);
    // popup() returns at once, unlike exec(), so the test can go on to send events.
    popup->popup(window.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    panel = popup->findChild<ColumnMenuPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
  }
  void TearDown() override {
    // Teardown also runs when setup stopped early, and the pointer is then still null.
    if (popup != nullptr) popup->close();
  }

  QMenu* popup = nullptr;
  ColumnMenuPanel* panel = nullptr;
};

TEST_F(ColumnPopup, HoldsItsItemsInTwoColumns) {
  ASSERT_EQ(panel->Actions().size(), 12u);
  // Items are numbered down the columns, so index 6 is the top of the second one.
  EXPECT_EQ(panel->Actions()[6]->text(), QStringLiteral("&7:00"));
  // Six rows high, two items wide.
  const QSize size = panel->size();
  EXPECT_GT(size.width(), size.height() / 6 * 2);
}

TEST_F(ColumnPopup, ClickInTheSecondColumnRunsItsCommandAndClosesTheMenu) {
  const QSize size = panel->size();
  // Three quarters across is the middle of the right column. A row is 2/12 of the height, so 3/12
  // is the middle of the second row: item 6 + 1 = 7, which is 8:00.
  const QPoint secondRowRightColumn(size.width() * 3 / 4, size.height() * 3 / 12);
  QTest::mouseMove(panel, secondRowRightColumn);
  QTest::mouseClick(panel, Qt::LeftButton, {}, secondRowRightColumn);
  EXPECT_EQ(commands, std::vector<int>{1108});
  // The command has already run, but the menu may close a little later, so this waits up to a
  // second.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !popup->isVisible(); }, 1000));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(ColumnPopup, KeyboardMovesAcrossColumns) {
  // Keys typed at the popup window reach the panel, as real keys do.
  QWindow* popupWindow = popup->windowHandle();
  ASSERT_NE(popupWindow, nullptr);
  QTest::keyClick(popupWindow, Qt::Key_Down);   // first item of the first column
  QTest::keyClick(popupWindow, Qt::Key_Right);  // same row, next column
  QTest::keyClick(popupWindow, Qt::Key_Return);
  EXPECT_EQ(commands, std::vector<int>{1107});
}

// With nothing marked, Up goes to 6:00 and not to 12'00, the last item of the whole popup. Return
// closes the menu, so it is opened again for the mnemonic, where 7 chooses at once without Return.
TEST_F(ColumnPopup, UpWrapsWithinTheColumnAndMnemonicsChoose) {
  QTest::keyClick(panel, Qt::Key_Up);  // wraps to the last item of the first column
  QTest::keyClick(panel, Qt::Key_Return);
  EXPECT_EQ(commands, std::vector<int>{1106});
  commands.clear();
  popup->popup(window.mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
  QTest::keyClick(panel, Qt::Key_7);
  EXPECT_EQ(commands, std::vector<int>{1107});
}

// What screen readers are told of: the item the mark moves to.
TEST_F(ColumnPopup, MarkingAnItemIsAnnounced) {
  QSignalSpy marked(panel, &ColumnMenuPanel::CurrentItemChanged);
  const QSize size = panel->size();
  QTest::mouseMove(panel, QPoint(size.width() / 4, size.height() / 12));          // 1:00
  QTest::mouseMove(panel, QPoint(size.width() * 3 / 4, size.height() * 3 / 12));  // 8:00
  // Exactly one signal for each item the pointer reached. The check also protects the indexing
  // below.
  ASSERT_EQ(marked.size(), 2);
  EXPECT_EQ(marked[0][0].value<QAction*>(), panel->Actions()[0]);
  EXPECT_EQ(marked[1][0].value<QAction*>(), panel->Actions()[7]);
}

}  // namespace
