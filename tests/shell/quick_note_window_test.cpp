// Edit, Quick Note (Ctrl+Shift+N): the line's reading shown as it is typed,
// OK only for a line that reads, and the note filed on its day, which the
// calendar then shows.
#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"
#include "tests/shell/unnamed_controls.h"

namespace {

// Each test starts on Tuesday 5 January 2027, so that words such as "tomorrow" have a known
// result. Type enters one line and returns the dialog's reading of it, and the tests compare that
// with the calendar's cursor, the schedule and the files. The last test instead checks the
// dialog's controls for accessible names.
class QuickNoteWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  }

  // Ctrl+Shift+N, the line typed; what the dialog said it reads as and
  // whether OK was offered; then Enter.
  std::pair<std::string, bool> Type(const QString& line) {
    std::pair<std::string, bool> seen;
    WhenDialogOpens([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Quick Note");
      QLineEdit* field = dialog->findChild<QLineEdit*>("line");
      QTest::keyClicks(field, line);
      seen.first = dialog->findChild<QLabel*>("reads")->text().toStdString();
      // Taken before Return is pressed, since an accepted line closes the dialog.
      seen.second =
          dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
      QTest::keyClick(field, Qt::Key_Return);
      // A line that cannot be read leaves the dialog open after Return, and Escape then ends it.
      if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    return seen;
  }
};

TEST_F(QuickNoteWindowTest, ATimedNoteGoesToItsDayInTheMonth) {
  const auto [reads, ok] = Type("tomorrow 9:30 Dentist");
  EXPECT_EQ(reads, "Files: Wednesday 2027-01-06, 9:30 AM, \"Dentist\".");
  EXPECT_TRUE(ok);
  EXPECT_EQ(state().calendar.cursor.day, 6);
  const std::vector<std::string> lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "9:30 AM Dentist"), lines.end());
  Close();
  // The month file is read after the window is closed. Its line is day "06" followed directly by
  // "9:30 AM".
  EXPECT_EQ(ReadFile("VESPRDAT/MN20271.MDB"), "069:30 AM Dentist\n");
}

TEST_F(QuickNoteWindowTest, ARepeatGoesToTheEventsFile) {
  const auto [reads, ok] = Type("every monday 8:00 Standup");
  // The first Monday after Tuesday the 5th is the 11th, and the cursor moves there.
  EXPECT_EQ(reads, "Files: Monday 2027-01-11, 8:00 AM, every week, \"Standup\".");
  EXPECT_TRUE(ok);
  EXPECT_EQ(state().calendar.cursor.day, 11);
  const std::vector<std::string> lines = Lines();
  // A repeating note carries the arrow sign between its time and its text.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "8:00 AM \u21BB Standup"), lines.end());
  EXPECT_NE(ReadFile("VESPRDAT/EVENTS.ICS").find("SUMMARY:Standup"), std::string::npos);
}

TEST_F(QuickNoteWindowTest, ALineThatCannotBeReadIsNotFiled) {
  const auto [reads, ok] = Type("tomorrow 25:00 Dentist");
  // The part that was understood is still reported, though the bad time keeps OK disabled.
  EXPECT_EQ(reads,
            "Cannot read it: \"25:00\" is no time: write it as 9:30, 18:00 or 6:30 pm. "
            "Understood: Wednesday 2027-01-06.");
  EXPECT_FALSE(ok);
  EXPECT_EQ(state().calendar.cursor.day, 5);
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/EVENTS.ICS"));
}

TEST_F(QuickNoteWindowTest, EveryControlHasAnAccessibleName) {
  WhenDialogOpens([&](QWidget* dialog) {
    // Comparing with an empty list makes a failure print the controls that lack a name.
    EXPECT_EQ(UnnamedFocusableControls(dialog), std::vector<std::string>{});
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  TriggerMenu({"&Edit", "&Quick Note...\tCtrl+Shift+N"});
}

}  // namespace
