// The note dialog as the user meets it: its fields, the time check, Cancel and Help.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/dialog.h"
#include "shell/command_ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {
platform::Dialog* AsDialog(QWidget* widget) {
  return qobject_cast<platform::Dialog*>(widget);
}

QLineEdit* Field(QWidget* dialog, int id) {
  return qobject_cast<QLineEdit*>(AsDialog(dialog)->Control(id));
}

void SetField(QWidget* dialog, int id, const QString& text) {
  QLineEdit* field = Field(dialog, id);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

void Click(QWidget* dialog, int buttonId) {
  QTest::mouseClick(AsDialog(dialog)->Control(buttonId), Qt::LeftButton);
}
}  // namespace

struct TimeCase {
  const char* typed;
  const char* filed;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

class NoteDialogTimeTest : public CalWindowTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(NoteDialogTimeTest, TypedTimeIsFiledNormalised) {
  Start(1995, 3, 15, 3, 14, 7);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, 201, GetParam().typed);
    SetField(dialog, 202, "Lunch");
    Click(dialog, 1);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(GetParam().filed) + " Lunch"),
            lines.end());
}

INSTANTIATE_TEST_SUITE_P(Forms, NoteDialogTimeTest,
                         ::testing::Values(TimeCase{"9:30 pm", "9:30 PM"},
                                           TimeCase{"21:30", "9:30 PM"},
                                           TimeCase{"12:30 AM", "0:30 AM"},
                                           TimeCase{"12:30", "12:30 PM"}, TimeCase{"9", "9:00 AM"},
                                           TimeCase{"9:5", "9:05 AM"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(CalWindowTest, UnreadableTimeShowsTheSyntaxBoxAndKeepsTheDialogOpen) {
  Start(1995, 3, 15, 3);
  bool stillOpen = false;
  QString timeAfter;
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, 201, "25:00");
    SetField(dialog, 202, "Late");
    Click(dialog, 1);
    stillOpen = dialog->isVisible();
    timeAfter = Field(dialog, 201)->text();
    Click(dialog, 2);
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
  Start(1995, 3, 15, 3);
  const auto before = Lines();
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, 201, "10:00");
    SetField(dialog, 202, "Never");
    Click(dialog, 2);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Lines(), before);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, 202, "Never");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Lines(), before);
  EXPECT_FALSE(NotesChanged(state().notes));
}

TEST_F(CalWindowTest, DialogFieldsTabOrderLengthAndHelp) {
  Start(1995, 3, 15, 3);
  bool noteFieldFirst = false;
  bool stillOpenAfterHelp = false;
  WhenDialogOpens([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Enter Time and Note");
    noteFieldFirst = QApplication::focusWidget() == Field(dialog, 202);
    Click(dialog, 998);
    stillOpenAfterHelp = dialog->isVisible();
    Field(dialog, 202)->setText("A note of thirty characters!!");
    Click(dialog, 1);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(noteFieldFirst);
  EXPECT_TRUE(stillOpenAfterHelp);
  ASSERT_EQ(helpContexts_.size(), 1u);
  EXPECT_EQ(helpContexts_[0], 40u);
  const auto lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "10:00 AM A note of thirty charact"),
            lines.end());
}
