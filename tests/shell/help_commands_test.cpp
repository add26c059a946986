// F1 and Using Help in the calendar window, the help window they open, and
// the book it shows.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "platform/help.h"
#include "platform/help_window.h"
#include "resources/help_book.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

class HelpCommandsTest : public CalWindowTest {
 protected:
  void TearDown() override {
    if (platform::HelpWindow* help = platform::HelpWindow::Existing()) help->close();
    CalWindowTest::TearDown();
  }
  // Help calls open the real window, on the program's book, from here on.
  static void UseTheRealWindow() {
    platform::SetHelpObserver(nullptr);
    platform::SetHelpBook(kHelpBook);
  }
  static platform::HelpWindow* Help() { return platform::HelpWindow::Existing(); }
  static QString Page() { return Help()->Page().toString(); }
  // The marks are wiped, so only the redraw timer can bring them back.
  void WipeMarks() { window().SetDrawing({}); }
  void ExpectMarksBackOnceActive() {
    window().activateWindow();
    QTRY_VERIFY(!window().Drawing().empty());
  }
};

TEST_F(HelpCommandsTest, F1AsksForTheCalendarTopicAndTheMarksComeBack) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  WipeMarks();
  Key(Qt::Key_F1);
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kCalendar});
  ExpectMarksBackOnceActive();
}

TEST_F(HelpCommandsTest, UsingHelpAsksForTheHelpWindowsOwnInstructions) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  WipeMarks();
  TriggerMenu({"&Help", "&Using Help"});
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kUsingHelp});
  ExpectMarksBackOnceActive();
}

TEST_F(HelpCommandsTest, F1OpensTheCalendarPageBesideTheWindow) {
  UseTheRealWindow();
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  WipeMarks();
  Key(Qt::Key_F1);
  ASSERT_NE(Help(), nullptr);
  EXPECT_TRUE(Help()->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Page(), "qrc:/help/calendar.html");
  EXPECT_TRUE(Help()->Browser()->toPlainText().contains("moon marks"));
  // Back in the calendar, the marks are drawn again.
  ExpectMarksBackOnceActive();
}

TEST_F(HelpCommandsTest, UsingHelpOpensThePageOnTheHelpWindow) {
  UseTheRealWindow();
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  TriggerMenu({"&Help", "&Using Help"});
  ASSERT_NE(Help(), nullptr);
  EXPECT_EQ(Page(), "qrc:/help/using_help.html");
}

TEST_F(HelpCommandsTest, TheNoteDialogsHelpOpensTopic40AndTheDialogStaysUsable) {
  UseTheRealWindow();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  bool helpShown = false;
  bool dialogOpen = false;
  WhenDialogOpens([&](QWidget* dialog) {
    Click(dialog, id::kHelp);
    helpShown = Help() != nullptr && Help()->isVisible() && Page() == "qrc:/help/notes.html";
    // Modal to the calendar window only, so the help window beside it takes input.
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    dialogOpen = dialog->isVisible();
    dialog->activateWindow();
    QTRY_VERIFY(dialog->isActiveWindow());
    Click(dialog, id::kCancel);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(helpShown);
  EXPECT_TRUE(dialogOpen);
  // It stays open after the dialog is gone.
  EXPECT_TRUE(Help()->isVisible());
}

// Each topic the program asks for has a page of its own, with words on it.
TEST_F(HelpCommandsTest, EveryTopicOpensAPageThatIsNotEmpty) {
  UseTheRealWindow();
  struct Topic {
    unsigned long context;
    const char* page;
    const char* title;
  };
  for (const Topic& t : {Topic{id::help::kCalendar, "calendar.html", "The calendar window"},
                         Topic{id::help::kNotes, "notes.html", "Enter Time and Note"},
                         Topic{id::help::kDiary, "diary.html", "Diary Entry"},
                         Topic{id::help::kSearch, "search.html", "Search Diary"},
                         Topic{id::help::kGoToDate, "go_to_date.html", "Go to Date"},
                         Topic{id::help::kPrint, "print.html", "Print"},
                         Topic{id::help::kContents, "index.html", "Contents"}}) {
    platform::ShowHelp(nullptr, kHelpFile, t.context);
    EXPECT_EQ(Page(), QStringLiteral("qrc:/help/") + t.page) << t.context;
    EXPECT_EQ(Help()->Browser()->documentTitle(), t.title) << t.context;
    EXPECT_GT(Help()->Browser()->toPlainText().size(), 500) << t.context;
  }
  platform::ShowHelpOnHelp(nullptr);
  EXPECT_EQ(Page(), "qrc:/help/using_help.html");
  EXPECT_GT(Help()->Browser()->toPlainText().size(), 300);
  platform::ShowHelp(nullptr, kHelpFile, 12345);
  EXPECT_EQ(Page(), "qrc:/help/index.html");
  EXPECT_EQ(Help()->Browser()->documentTitle(), "Contents");
}

// Every link of the book leads to one of its pages.
TEST_F(HelpCommandsTest, EveryLinkOfTheBookLeadsToAPage) {
  const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
  for (const char* name : {"index", "calendar", "notes", "diary", "search", "using_help",
                           "go_to_date", "print"}) {
    QFile page(QStringLiteral(":/help/%1.html").arg(QLatin1String(name)));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << name;
    const QString html = QString::fromUtf8(page.readAll());
    for (const auto& match : link.globalMatch(html)) {
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + match.captured(1)))
          << name << " links to " << match.captured(1).toStdString();
    }
  }
}

}  // namespace
