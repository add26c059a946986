/*
 * These tests put observers, a preset answer or a queued click in the user's place, so that boxes
 * and help calls can be checked with nobody at the screen. Clipboard, wait cursor and program
 * start are compared with what Qt or the system itself reports. The observers are installed
 * through free functions and outlast the statement that sets them, so a test that installs one has
 * to clear it again. The real message box test depends on that, since it needs a window to click
 * on.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/clipboard.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "platform/wait_cursor.h"

// The small services: message boxes, help, clipboard and the wait cursor.
namespace {

using namespace platform;

class MessageBoxes : public testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds `this`, so the observer must be gone before the fixture is destroyed;
    // TearDown sees to that.
    SetMessageBoxObserver([this](const MessageBoxCall& call) { calls.push_back(call); });
  }
  void TearDown() override { SetMessageBoxObserver(nullptr); }
  std::vector<MessageBoxCall> calls;
};

TEST_F(MessageBoxes, ObserverSeesEveryBoxAndNoWindowOpens) {
  QWidget owner;
  EXPECT_EQ(MessageBox(&owner, "Enter time as HH:MM AM\n or HH:MM PM", "Syntax Error Retry",
                       MessageIcon::Stop),
            MessageAnswer::Ok);
  EXPECT_EQ(MessageBox(nullptr, "Too many timers set", "", MessageIcon::Exclamation),
            MessageAnswer::Ok);
  EXPECT_EQ(MessageBox(nullptr, "Caf\xE9", "Note", MessageIcon::None), MessageAnswer::Ok);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].owner, &owner);
  EXPECT_EQ(calls[0].text, "Enter time as HH:MM AM\n or HH:MM PM");
  EXPECT_EQ(calls[0].caption, "Syntax Error Retry");
  EXPECT_EQ(calls[0].icon, MessageIcon::Stop);
  EXPECT_EQ(calls[1].owner, nullptr);
  EXPECT_EQ(calls[1].caption, "");
  EXPECT_EQ(calls[1].icon, MessageIcon::Exclamation);
  // A lone E9 byte is not valid UTF-8. Finding it here unchanged shows that the observer gets the
  // caller's bytes, not text already converted for a widget.
  EXPECT_EQ(calls[2].text, "Caf\xE9");
  EXPECT_EQ(calls[2].icon, MessageIcon::None);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessageBoxes, NextAnswerIsGivenOnceThenTheSafeDefault) {
  // The preset serves one box: the first call uses it up, so the identical second call falls back
  // to the default for its buttons.
  SetNextAnswer(MessageAnswer::Yes);
  EXPECT_EQ(MessageBox(nullptr, "Quit?", "Vespria", MessageIcon::Question, MessageButtons::YesNo),
            MessageAnswer::Yes);
  // Unanswered, a question gets No, the answer that drops nothing.
  EXPECT_EQ(MessageBox(nullptr, "Quit?", "Vespria", MessageIcon::Question, MessageButtons::YesNo),
            MessageAnswer::No);
  EXPECT_EQ(MessageBox(nullptr, "Saved", "Vespria", MessageIcon::None), MessageAnswer::Ok);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(calls[0].icon, MessageIcon::Question);
  EXPECT_EQ(calls[2].buttons, MessageButtons::Ok);
}

// A real box, answered as a user would: a click on Yes or No, or Esc or Enter.
TEST(RealMessageBox, YesNoReturnsTheButtonPressed) {
  struct Case {
    const char* how;
    MessageAnswer answer;
  };
  for (const Case& c : {Case{"Yes", MessageAnswer::Yes}, Case{"No", MessageAnswer::No},
                        Case{"Esc", MessageAnswer::No}, Case{"Enter", MessageAnswer::No}}) {
    // MessageBox blocks in its own event loop, so the answer has to be queued before the call; the
    // zero timer fires once that loop runs.
    QTimer::singleShot(0, [how = std::string(c.how)] {
      QMessageBox* box = nullptr;
      // The box may not be the active modal widget yet when the timer fires, so this polls up to
      // 200 times 10 ms, about two seconds.
      for (int i = 0; i < 200 && box == nullptr; ++i) {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) QTest::qWait(10);
      }
      ASSERT_NE(box, nullptr);
      if (how == "Yes") {
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
      } else if (how == "No") {
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
      } else {
        // The key goes to the box and not to a button, so the No expected for both keys shows that
        // No is the escape button and the default one.
        QTest::keyClick(box, how == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
      }
    });
    EXPECT_EQ(MessageBox(nullptr, "Quit?", "Vespria", MessageIcon::Question, MessageButtons::YesNo),
              c.answer)
        << c.how;
  }
}

TEST(Help, ObserverSeesEveryCallInsteadOfTheWindow) {
  // The layer passes any file and topic on as they are.
  constexpr const char* kAnyFile = "BOOK.HLP";
  constexpr unsigned long kAnyTopic = 40;
  QWidget owner;
  std::vector<std::tuple<QWidget*, std::string, unsigned long>> calls;
  SetHelpObserver([&](QWidget* w, const char* file, unsigned long context) {
    // A std::string cannot be built from null, so a null file is recorded as empty text.
    calls.emplace_back(w, file == nullptr ? "" : file, context);
  });
  // The owner already exists and is counted here, so a higher count afterwards could only come
  // from the help calls.
  const auto before = QApplication::topLevelWidgets().size();
  ShowHelp(&owner, kAnyFile, kAnyTopic);
  ShowHelpOnHelp(&owner);
  // Cleared before the first ASSERT, because a failed ASSERT returns at once and would leave the
  // lambda with references to dead locals.
  SetHelpObserver(nullptr);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_tuple(&owner, std::string(kAnyFile), kAnyTopic));
  EXPECT_EQ(calls[1], std::make_tuple(&owner, std::string(), kHelpOnHelp));
  EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Clipboard, CarriesTextAsUnicodeWithoutLosingACharacter) {
  SetClipboardText("9:30 AM Caf\xC3\xA9 \xE2\x82\xAC");
  // Asking Qt directly checks the writing half alone; the setText below does the same for reading,
  // with a character that takes two UTF-16 units and four UTF-8 bytes.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromStdU16String(u"9:30 AM Caf\u00E9 \u20AC"));
  EXPECT_EQ(ClipboardText(), std::optional<std::string>("9:30 AM Caf\xC3\xA9 \xE2\x82\xAC"));
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(u"\u03A9 note \U0001F600"));
  EXPECT_EQ(ClipboardText(), std::optional<std::string>("\xCE\xA9 note \xF0\x9F\x98\x80"));
}

TEST(Clipboard, NoTextIsNothing) {
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(ClipboardText(), std::nullopt);
  auto* data = new QMimeData;
  data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02"));
  // The clipboard takes ownership of the data, so the test must not delete it.
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_EQ(ClipboardText(), std::nullopt);
  // Empty text that was set is still text: the result holds "", unlike the two nullopt cases
  // above.
  SetClipboardText("");
  EXPECT_EQ(ClipboardText(), std::optional<std::string>(""));
}

TEST(WaitCursor, ShowsTheHourglassWhileItLives) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    // The inner block ends the object's life, so its destructor has run before the last check.
    WaitCursor wait;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(StartProgram, ReportsAProgramThatCannotBeFound) {
  EXPECT_EQ(StartProgram("vespria-no-such-program", {"VESPRDAT"}), kStartNotFound);
  EXPECT_EQ(StartProgram("", {}), kStartNotFound);
  // A path is no program name: only our directory and PATH are searched.
  EXPECT_EQ(StartProgram("/bin/true", {}), kStartNotFound);
  // The counterpart to the refusals above: a bare name is found. It needs a program called `true`
  // on the PATH of the machine running the tests.
  EXPECT_EQ(StartProgram("true", {"an argument"}), kStartOk);
}

TEST(StartProgram, FindsProgramsOnPath) {
  EXPECT_NE(FindProgram("true"), "");
  EXPECT_EQ(FindProgram("vespria-no-such-program"), "");
}

}  // namespace
