// Cut, Copy, Paste and Delete through the real clipboard.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

using namespace calendar;

namespace {
// 15 March 1995 with two notes; with the default range their lines are 5 and 9.
constexpr const char* kMarch = "159:30 AM Dentist\n1510:30 AM Meeting\n";
// The bare lines run in 20-minute steps, and a note off that grid gets a line of its own: 8:00,
// 8:20, 8:40, 9:00, 9:20, then 9:30 at index 5. After 9:40, 10:00 and 10:20, the 10:30 note has
// index 9.
constexpr int kDentist = 5;
constexpr int kMeeting = 9;

QString Clipboard() {
  return QGuiApplication::clipboard()->text();
}
}  // namespace

class ClipboardWindowTest : public CalWindowTest {
 protected:
  // The month file is written before Start so that the window opens with both notes listed. A
  // failed ASSERT here keeps the test body from running with line numbers that no longer fit.
  void SetUp() override {
    CalWindowTest::SetUp();
    WriteFile("VESPRDAT/MN19953.MDB", kMarch);
    // The clipboard outlives a single test, so each one starts from a known text. Delete must
    // leave this text alone, and a paste with no line selected has something it could wrongly
    // insert.
    QGuiApplication::clipboard()->setText("untouched");
    Start({1995, 3, 15}, calendar::Weekday::Wednesday);
    ASSERT_EQ(Lines()[kDentist], "9:30 AM Dentist");
    ASSERT_EQ(Lines()[kMeeting], "10:30 AM Meeting");
  }
  void Select(int line) { ClickLine(line); }
};

TEST_F(ClipboardWindowTest, CopyPutsTheNotePartOnTheClipboard) {
  Select(kDentist);
  Key(Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "Dentist");
  // Copy drops the selection, so a following command needs its own Select.
  EXPECT_EQ(SelectedLine(), -1);
  EXPECT_EQ(Lines()[kDentist], "9:30 AM Dentist");
  EXPECT_FALSE(NotesChanged(state().notes));

  Select(0);  // a bare time line
  Key(Qt::Key_Insert, Qt::ControlModifier);
  // Copying a bare line replaces the earlier "Dentist" with an empty text.
  EXPECT_EQ(Clipboard(), "");
}

TEST_F(ClipboardWindowTest, CutLeavesTheTimeUntilTheMonthIsSaved) {
  Select(kMeeting);
  Key(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(Clipboard(), "Meeting");
  // The time stays listed as a note with an empty note part.
  EXPECT_EQ(Lines()[kMeeting], "10:30 AM ");
  // Closing writes the month, and the note emptied by Cut gets no record.
  Close();
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "159:30 AM Dentist\n");
}

TEST_F(ClipboardWindowTest, CutThenPasteMovesANote) {
  Select(kDentist);
  Key(Qt::Key_Delete, Qt::ShiftModifier);
  Select(1);  // 8:20 AM
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Lines()[1], "8:20 AM Dentist");
  Close();
  // Records stand in time order, so the moved note comes first, and the emptied 9:30 line is not
  // written.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "158:20 AM Dentist\n1510:30 AM Meeting\n");
}

TEST_F(ClipboardWindowTest, PasteReplacesANoteOrFillsABareLine) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Lunch at Café Paix, table for two"));
  Select(3);  // 9:00 AM
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  // The limit counts characters, not bytes: "Lunch at Café Paix, tabl" is 24 characters but 25
  // bytes in UTF-8, where é takes two.
  EXPECT_EQ(Lines()[3], "9:00 AM Lunch at Caf\xC3\xA9 Paix, tabl");
  Select(kDentist);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Lines()[kDentist], "9:30 AM Lunch at Caf\xC3\xA9 Paix, tabl");
  // Each cut paste is told.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text,
            "A note keeps at most 24 characters; the pasted text was cut to \"Lunch at "
            "Caf\xC3\xA9 Paix, tabl\".");
  Close();
  // On disk é is the single byte E9, unlike the two UTF-8 bytes seen in Lines().
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"),
            "159:00 AM Lunch at Caf\xE9 Paix, tabl\n"
            "159:30 AM Lunch at Caf\xE9 Paix, tabl\n"
            "1510:30 AM Meeting\n");
}

TEST_F(ClipboardWindowTest, PastedLineBreakKeepsEveryRecordOneLine) {
  QGuiApplication::clipboard()->setText("Call\nBob");
  Select(3);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  Close();
  // Only the text before the line break is kept, since a newline ends a record in this file.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"),
            "159:00 AM Call\n159:30 AM Dentist\n1510:30 AM Meeting\n");
}

TEST_F(ClipboardWindowTest, DeleteRemovesOnlyTheSelectedNote) {
  Select(kDentist);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Clipboard(), "untouched");
  EXPECT_EQ(Lines()[kDentist], "9:30 AM  ");
  EXPECT_EQ(Lines()[kMeeting], "10:30 AM Meeting");
  Close();
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "1510:30 AM Meeting\n");
}

TEST_F(ClipboardWindowTest, NothingSelectedChangesNothing) {
  const auto before = Lines();
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Lines(), before);
  EXPECT_FALSE(NotesChanged(state().notes));
  // Now a line is selected but there is no text to paste, the reverse of the case above.
  QGuiApplication::clipboard()->clear();
  Select(3);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Lines(), before);
}

TEST_F(ClipboardWindowTest, EditAndFileMenuItemsRunTheirCommands) {
  Select(kDentist);
  TriggerMenu({"&Edit", "&Copy\tCntrl+Ins"});
  EXPECT_EQ(Clipboard(), "Dentist");
  Select(kMeeting);
  TriggerMenu({"&Edit", "&Cut\tShift+Del"});
  EXPECT_EQ(Clipboard(), "Meeting");
  Select(3);
  TriggerMenu({"&Edit", "&Paste\tShift+Ins"});
  EXPECT_EQ(Lines()[3], "9:00 AM Meeting");
  Select(kDentist);
  TriggerMenu({"&Edit", "&Delete\tDel"});
  EXPECT_EQ(Lines()[kDentist], "9:30 AM  ");
  TriggerMenu({"&File", "&Exit\tAlt+F4"});
  EXPECT_FALSE(window().isVisible());
  // Exit saves as Close does: the cut and the deleted note are both gone, and only the pasted one
  // remains.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "159:00 AM Meeting\n");
}
