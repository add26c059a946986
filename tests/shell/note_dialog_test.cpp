// The note dialog as the user meets it: its fields, the time check, Cancel and Help.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

using namespace calendar;

// These tests open the note dialog with Ctrl+N and act on it from inside. Each one starts the
// window on a fixed date, hands WhenDialogOpens a callback and only then presses the key, since
// the callback has to be in place when the dialog appears. What the callback saw is kept in
// locals, and these are checked after the key press together with the schedule's lines and the
// recorded boxes and help calls. The parameterised suite runs one such pass for each way of
// writing a time.
struct TimeCase {
  const char* typed;
  const char* filed;
};

// GoogleTest finds this by argument-dependent lookup and prints the typed time for a failing case
// instead of the struct's raw bytes.
void PrintTo(const TimeCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

class NoteDialogTimeTest : public CalWindowTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NoteDialogTimeTest, TypedTimeIsFiledNormalised) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kTimeField, GetParam().typed);
    SetField(dialog, id::notes::kNoteField, "Lunch");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  const auto lines = Lines();
  // The whole line has to match, so a typed "21:30" passes only as "9:30 PM Lunch".
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(GetParam().filed) + " Lunch"),
            lines.end());
}

// A time without AM or PM is read by the 24-hour clock: "21:30" becomes 9:30 PM and "12:30" is
// just after noon, while "12:30 AM" is filed with hour 0. Missing minutes count as zero, and "9:5"
// means five past. Cases are named by index because a test name may not hold the colons and spaces
// of the typed text.
INSTANTIATE_TEST_SUITE_P(Forms, NoteDialogTimeTest,
                         ::testing::Values(TimeCase{"9:30 pm", "9:30 PM"},
                                           TimeCase{"21:30", "9:30 PM"},
                                           TimeCase{"12:30 AM", "0:30 AM"},
                                           TimeCase{"12:30", "12:30 PM"}, TimeCase{"9", "9:00 AM"},
                                           TimeCase{"9:5", "9:05 AM"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CalWindowTest, UnreadableTimeShowsTheSyntaxBoxAndKeepsTheDialogOpen) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  bool stillOpen = false;
  QString timeAfter;
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kTimeField, "25:00");
    SetField(dialog, id::notes::kNoteField, "Late");
    Click(dialog, id::kOk);
    // Read between OK and Cancel, the only moment that shows whether OK was refused.
    stillOpen = dialog->isVisible();
    timeAfter = Field(dialog, id::notes::kTimeField)->text();
    Click(dialog, id::kCancel);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(timeAfter, "25:00");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Enter time as HH:MM AM\n                 or HH:MM PM");
  EXPECT_EQ(boxes_[0].caption, "Syntax Error Retry");
  EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Stop);
  EXPECT_EQ(Lines().size(), 27u);
}

TEST_F(CalWindowTest, CancelAndEscapeLeaveTheScheduleAsItWas) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  const auto before = Lines();
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kTimeField, "10:00");
    SetField(dialog, id::notes::kNoteField, "Never");
    Click(dialog, id::kCancel);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Lines(), before);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Never");
    // Escape goes to the field that has the focus, as a real key press would, and has to reach the
    // dialog from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Lines(), before);
  EXPECT_FALSE(NotesChanged(state().notes));
}

TEST_F(CalWindowTest, DialogFieldsTabOrderLengthAndHelp) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  bool noteFieldFirst = false;
  bool stillOpenAfterHelp = false;
  WhenDialogOpens([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Enter Time and Note");
    // Focus is noted before the first click, which could move it.
    noteFieldFirst = QApplication::focusWidget() == Field(dialog, id::notes::kNoteField);
    Click(dialog, id::kHelp);
    stillOpenAfterHelp = dialog->isVisible();
    // The text has 29 characters and the filed line keeps the first 24, ending in "charact". The
    // time field is left alone, so the 10:00 AM checked below is the dialog's own proposal.
    Field(dialog, id::notes::kNoteField)->setText("A note of thirty characters!!");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(noteFieldFirst);
  EXPECT_TRUE(stillOpenAfterHelp);
  ASSERT_EQ(helpContexts_.size(), 1u);
  EXPECT_EQ(helpContexts_[0], id::help::kNotes);
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "10:00 AM A note of thirty charact"),
            lines.end());
}

// The typing habit the tab order serves: the note first, then Shift+Tab
// reaches the time, with the repeat's controls out of the way.
TEST_F(CalWindowTest, ShiftTabFromTheNoteReachesTheTime) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  bool timeFocused = false;
  WhenDialogOpens([&](QWidget* dialog) {
    QTest::keyClicks(QApplication::focusWidget(), "Lunch");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    timeFocused = QApplication::focusWidget() == Field(dialog, id::notes::kTimeField);
    // Reaching a line edit by Tab or Shift+Tab selects its content, so these keys replace the
    // proposed time rather than add to it.
    QTest::keyClicks(QApplication::focusWidget(), "12:30");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(timeFocused);
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "12:30 PM Lunch"), lines.end());
}
