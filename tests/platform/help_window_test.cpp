/*
 * Writes four small HTML pages to a temporary folder, registers them as the help book and checks
 * which page the help window shows after calls, links, buttons and keys. The book must be set
 * before the first help call, since ShowHelp looks its topic number up there. Closing the window
 * only hides it, so one window serves the whole run and keeps its history from test to test.
 * Teardown closes it and withdraws the book before the page strings behind it are destroyed.
 */
#include "platform/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "platform/help.h"

// The help window over a small book of its own: topics, contents, links,
// back and forward, Esc, one window for every call.
namespace {

using namespace platform;

// The window shows the book it was given, whatever file a call names.
constexpr const char* kBookFile = "BOOK.HLP";

// Topics 1 and 2 lead to one.html and two.html; any other number used here is unknown to the book.
class HelpWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Write("contents.html", "<title>Contents</title><a href=\"one.html\">One</a>");
    Write("one.html", "<title>One</title><p>First page</p><a href=\"two.html\">Two</a>");
    Write("two.html", "<title>Two</title><p>Second page</p>");
    Write("using.html", "<title>Using</title><p>How to read help</p>");
    for (const char* name : {"contents.html", "one.html", "two.html", "using.html"}) {
      pages_.push_back(Url(name).toString().toStdString());
    }
    // The topics and the book hold bare pointers into the strings of pages_. All four are
    // therefore added before the first c_str() call, as growing the vector later could move the
    // strings and leave the pointers dangling.
    topics_[0] = {1, pages_[1].c_str()};
    topics_[1] = {2, pages_[2].c_str()};
    SetHelpBook(HelpBook{pages_[0].c_str(), pages_[3].c_str(), topics_});
    SetHelpObserver(nullptr);
  }
  void TearDown() override {
    // Existing() is null if no help call has created the window yet.
    if (HelpWindow* window = HelpWindow::Existing()) window->close();
    SetHelpBook(HelpBook{});
  }

  // The file object closes at the end of the function, which flushes the page to disk before
  // anything tries to load it.
  void Write(const char* name, const char* html) {
    QFile file(dir_.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
  }
  QUrl Url(const char* name) const {
    return QUrl::fromLocalFile(dir_.filePath(QString::fromLatin1(name)));
  }
  // Dereferences the window without a check, so call it only after a help call. Button below has
  // the same condition.
  static QString Shown() { return HelpWindow::Existing()->Page().fileName(); }
  // Finds a tool button by its accessible name, so renaming one for screen readers breaks these
  // tests. Returns null if no button matches.
  static QToolButton* Button(const char* name) {
    for (auto* button : HelpWindow::Existing()->findChildren<QToolButton*>()) {
      if (button->accessibleName() == QLatin1String(name)) return button;
    }
    return nullptr;
  }

  QTemporaryDir dir_;
  std::vector<std::string> pages_;
  HelpTopic topics_[2];
};

TEST_F(HelpWindowTest, OpensAtTheTopicAndIsNotModal) {
  QWidget owner;
  ShowHelp(&owner, kBookFile, 1);
  HelpWindow* window = HelpWindow::Existing();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Shown(), "one.html");
  EXPECT_TRUE(window->Browser()->toPlainText().contains("First page"));
  EXPECT_TRUE(window->windowTitle().contains("One"));
}

// 12345 is not among the topics, so the contents page opens in place of an error. ShowHelpOnHelp
// takes no topic and opens the book's second page pointer, using.html.
TEST_F(HelpWindowTest, AnUnknownTopicOpensTheContents) {
  ShowHelp(nullptr, kBookFile, 12345);
  EXPECT_EQ(Shown(), "contents.html");
  ShowHelpOnHelp(nullptr);
  EXPECT_EQ(Shown(), "using.html");
}

TEST_F(HelpWindowTest, EveryCallReusesTheOneWindow) {
  ShowHelp(nullptr, kBookFile, 1);
  HelpWindow* first = HelpWindow::Existing();
  ShowHelp(nullptr, kBookFile, 2);
  EXPECT_EQ(HelpWindow::Existing(), first);
  EXPECT_EQ(Shown(), "two.html");
  const auto helpWindows = [] {
    int count = 0;
    // topLevelWidgets includes hidden windows, so a second help window would be counted even if it
    // were never shown.
    for (QWidget* w : QApplication::topLevelWidgets())
      count += qobject_cast<HelpWindow*>(w) != nullptr;
    return count;
  };
  EXPECT_EQ(helpWindows(), 1);
}

// Walks contents, one, two, then back to the start and forward again, using a button for one step
// and an Alt+arrow key for the next so that both routes are covered.
TEST_F(HelpWindowTest, LinksBackForwardAndContents) {
  ShowHelp(nullptr, kBookFile, 12345);
  QTextBrowser* browser = HelpWindow::Existing()->Browser();
  // The window outlives each test; start this walk with no history.
  browser->clearHistory();
  // Follow the link as the keyboard does: Tab to it, Enter.
  QTest::keyClick(browser, Qt::Key_Tab);
  QTest::keyClick(browser, Qt::Key_Return);
  EXPECT_EQ(Shown(), "one.html");
  // Setting the source directly adds to the history just as following a link does, so Back returns
  // to one.html.
  browser->setSource(Url("two.html"));
  EXPECT_EQ(Shown(), "two.html");
  ASSERT_NE(Button("Back"), nullptr);
  QTest::mouseClick(Button("Back"), Qt::LeftButton);
  EXPECT_EQ(Shown(), "one.html");
  QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Shown(), "contents.html");
  // Contents is the oldest entry only because the history was cleared above; pages from earlier
  // tests would keep Back enabled.
  EXPECT_FALSE(Button("Back")->isEnabled());
  QTest::mouseClick(Button("Forward"), Qt::LeftButton);
  EXPECT_EQ(Shown(), "one.html");
  QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Shown(), "two.html");
  QTest::mouseClick(Button("Contents"), Qt::LeftButton);
  EXPECT_EQ(Shown(), "contents.html");
}

TEST_F(HelpWindowTest, EscClosesAndTheNextCallOpensItAgain) {
  ShowHelp(nullptr, kBookFile, 1);
  HelpWindow* window = HelpWindow::Existing();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  ShowHelp(nullptr, kBookFile, 2);
  // The same pointer as before Escape: the window was hidden, not deleted, and the new call shows
  // it again at the new topic.
  EXPECT_EQ(HelpWindow::Existing(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Shown(), "two.html");
}

}  // namespace
