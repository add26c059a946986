// F1 in every dialog opens that dialog's own help page, as its Help button
// does, whichever control has the focus; F1 in the calendar window is its own.
#include <QApplication>
#include <QTest>
#include <functional>

#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

class HelpKeyTest : public CalWindowTest {
 protected:
  void TearDown() override {
    platform::SetFileNameAnswer(nullptr);
    CalWindowTest::TearDown();
  }

  // F1 where the user's key goes: the control with the focus.
  static void PressF1(QWidget* dialog) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr && focus->window() == dialog ? focus : dialog, Qt::Key_F1);
  }

  // Opens a dialog with open, presses F1 in it, and leaves it with Esc; gives
  // the help topics asked for meanwhile.
  std::vector<unsigned long> F1In(const std::function<void()>& open) {
    helpContexts_.clear();
    bool answered = false;
    WhenDialogOpens([&](QWidget* dialog) {
      PressF1(dialog);
      answered = true;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    open();
    EXPECT_TRUE(answered);
    return helpContexts_;
  }
};

struct DialogCase {
  const char* name;
  int command;  // the calendar window's command that opens the dialog
  unsigned long topic;
};

class HelpKeyTable : public HelpKeyTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(HelpKeyTable, F1OpensTheDialogsOwnPage) {
  const DialogCase& c = GetParam();
  platform::SetFileNameAnswer(
      [this](platform::FileDialogKind, const std::string&) { return (tempDir_ / "out.ics").string(); });
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_EQ(F1In([&] { window().Command(c.command); }), std::vector<unsigned long>{c.topic});
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HelpKeyTable,
    testing::Values(DialogCase{"Note", id::cmd::kNotes, id::help::kNotes},
                    DialogCase{"Diary", id::cmd::kDiary, id::help::kDiary},
                    DialogCase{"OnThisDay", id::cmd::kOnThisDay, id::help::kOnThisDay},
                    DialogCase{"Reminders", id::cmd::kReminders, id::help::kReminders},
                    DialogCase{"ExportPeriod", id::cmd::kExport, id::help::kExchange},
                    DialogCase{"GoToDate", id::cmd::kGoToDate, id::help::kGoToDate},
                    DialogCase{"Agenda", id::cmd::kAgenda, id::help::kAgenda},
                    DialogCase{"QuickNote", id::cmd::kQuickNote, id::help::kAgenda},
                    // No Help button and no page of its own: the book's contents.
                    DialogCase{"About", id::cmd::kAbout, id::help::kContents}),
    [](const testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

TEST_F(HelpKeyTest, F1InTheSearchDialogOverTheDiaryOpensTheSearchPage) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  std::vector<unsigned long> inSearch;
  WhenDialogOpens([&](QWidget* diary) {
    helpContexts_.clear();
    WhenDialogOpens([&](QWidget* search) {
      PressF1(search);
      inSearch = helpContexts_;
      QTest::keyClick(search, Qt::Key_Escape);
    });
    Click(diary, id::entries::kSearch);
    QTest::keyClick(diary, Qt::Key_Escape);
  });
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(inSearch, std::vector<unsigned long>{id::help::kSearch});
}

TEST_F(HelpKeyTest, F1InTheDiaryTextOpensTheDiaryPage) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* diary) {
    AsDialog(diary)->Control(id::entries::kText)->setFocus();
    PressF1(diary);
    QTest::keyClick(diary, Qt::Key_Escape);
  });
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kDiary});
}

TEST_F(HelpKeyTest, F1InTheCalendarWindowStaysTheCalendarPage) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Key(Qt::Key_F1);
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kCalendar});
}

}  // namespace
