/*
 * Runs small dialogs built from control tables, feeds them simulated mouse clicks, keys, close
 * requests and timers, and checks what each one reports. Modal tests hand RunModal a lambda that
 * acts on the dialog while it is up, and compare the value RunModal returns. The other tests call
 * the window directly, after ShowWindow where it must be visible, and read back what their
 * handlers logged. RecordingDialog gathers the rest in plain members such as timerTicks and
 * activations, which a test clears when it needs a fresh starting point.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "test_support.h"

// Running dialogs: modal results, the response table, notifications and close.
namespace {

using namespace platform;
using platform_test::MakeTemplate;
using platform_test::RecordingDialog;
using platform_test::RunModal;

// Field 202 is a single-line edit and 300 a multi-line one, because Enter means something
// different in each. OK carries kDefault, which is what Enter in field 202 should reach.
const ControlTemplate kNoteLike[] = {
    {202, ControlKind::Edit, "", 33, 26, 101, 12, kBorder | kTabStop},
    {kIdOk, ControlKind::Button, "Button", 5, 58, 32, 20, kDefault | kTabStop},
    {kIdCancel, ControlKind::Button, "Button", 54, 58, 32, 20, kTabStop},
    {kIdHelp, ControlKind::Button, "Button", 103, 58, 36, 24, kTabStop},
    {300, ControlKind::MultiLineEdit, "", 5, 5, 25, 20, kBorder | kTabStop},
};

QWidget* ControlOf(Dialog& dialog, int id) {
  return dialog.Control(id);
}

// One way to answer a modal dialog: answer acts on the dialog during the run, and result is what
// RunModal must then return. GoogleTest puts name into the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct ModalCase {
  const char* name;
  std::function<void(Dialog&)> answer;
  int result;
};

class ModalRun : public testing::TestWithParam<ModalCase> {};

// Besides the result, each case checks that the dialog is hidden once the run is over and that its
// setup ran exactly once, whichever way it was answered.
TEST_P(ModalRun, EndsWithTheExpectedResult) {
  RecordingDialog dialog(MakeTemplate(kNoteLike), nullptr);
  const auto& answer = GetParam().answer;
  EXPECT_EQ(RunModal(dialog, [&] { answer(dialog); }), GetParam().result);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.setups, 1);
}

// The keys go straight to the control named in each case, so the two Enter cases differ by target:
// from field 202 Enter chooses the default OK, while on Cancel it presses Cancel itself.
// EndDialog(7) shows that a result other than the two standard ones comes back unchanged. These
// cases are listed under Answers/ModalRun, which leaves the suite name ModalRun free for the plain
// tests below.
INSTANTIATE_TEST_SUITE_P(
    Answers, ModalRun,
    testing::Values(
        ModalCase{"OkButton",
                  [](Dialog& d) { QTest::mouseClick(ControlOf(d, kIdOk), Qt::LeftButton); },
                  kResultOk},
        ModalCase{"CancelButton",
                  [](Dialog& d) { QTest::mouseClick(ControlOf(d, kIdCancel), Qt::LeftButton); },
                  kResultCancel},
        ModalCase{"EscapeKey",
                  [](Dialog& d) { QTest::keyClick(ControlOf(d, 202), Qt::Key_Escape); },
                  kResultCancel},
        ModalCase{"EnterInTheField",
                  [](Dialog& d) { QTest::keyClick(ControlOf(d, 202), Qt::Key_Return); }, kResultOk},
        ModalCase{"KeypadEnter",
                  [](Dialog& d) {
                    // Qt reports the keypad key as Key_Enter and the main one as Key_Return, so a
                    // dialog that checks for just one of them would fail one of these two cases.
                    QTest::keyClick(ControlOf(d, 202), Qt::Key_Enter, Qt::KeypadModifier);
                  },
                  kResultOk},
        ModalCase{"EnterOnTheFocusedCancelButton",
                  [](Dialog& d) { QTest::keyClick(ControlOf(d, kIdCancel), Qt::Key_Return); },
                  kResultCancel},
        ModalCase{"CloseBox", [](Dialog& d) { d.close(); }, kResultCancel},
        ModalCase{"EndDialog", [](Dialog& d) { d.EndDialog(7); }, 7},
        ModalCase{"CloseWindow", [](Dialog& d) { d.CloseWindow(); }, kResultCancel}),
    [](const testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

// The multi-line field keeps Enter for itself instead of passing it to the default button. Escape
// is not kept and still cancels the run from there.
TEST(ModalRun, EnterInAMultiLineEditIsANewLine) {
  RecordingDialog dialog(MakeTemplate(kNoteLike), nullptr);
  const int result = RunModal(dialog, [&] {
    auto* edit = qobject_cast<QPlainTextEdit*>(dialog.Control(300));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("b"));
    // Checked between the two letters' keys and Escape: had Enter reached OK, the dialog would
    // already be hidden here.
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  EXPECT_EQ(result, kResultCancel);
  // The text can still be read after the run has ended. The line break Qt holds as a single
  // newline comes back as a carriage return and a newline.
  EXPECT_EQ(dialog.ControlText(300), "a\r\nb");
}

// With handlers for OK and Cancel in place, neither clicks, keys nor the close box end the run;
// they only notify. EndDialog is then the one step here that finishes it, and its 5 is the result.
TEST(ModalRun, RegisteredHandlersReplaceTheDefaults) {
  RecordingDialog dialog(MakeTemplate(kNoteLike), nullptr);
  std::vector<std::pair<int, int>> notes;
  for (int id : {kIdOk, kIdCancel, kIdHelp}) {
    // The id is captured by value because the loop variable is gone by the time the handler runs,
    // while notes is shared by all three handlers.
    dialog.OnNotify(id, [&notes, id](int code) { notes.emplace_back(id, code); });
  }
  const int result = RunModal(dialog, [&] {
    QTest::mouseClick(dialog.Control(kIdOk), Qt::LeftButton);
    QTest::keyClick(dialog.Control(202), Qt::Key_Return);
    QTest::keyClick(dialog.Control(202), Qt::Key_Escape);
    dialog.close();
    QTest::mouseClick(dialog.Control(kIdHelp), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());  // nobody has ended the run
    dialog.EndDialog(5);
  });
  EXPECT_EQ(result, 5);
  // Five actions in order: the OK click and Enter both arrive as a click on OK, Escape and the
  // close box both arrive as a click on Cancel, and Help reports its own click.
  const std::vector<std::pair<int, int>> expected = {{kIdOk, kNotifyClick},
                                                     {kIdOk, kNotifyClick},
                                                     {kIdCancel, kNotifyClick},
                                                     {kIdCancel, kNotifyClick},
                                                     {kIdHelp, kNotifyClick}};
  EXPECT_EQ(notes, expected);
}

// A click looks for a notify handler first and falls back to the command handler. Help has only a
// command, so that runs; Cancel has both, so its click runs just the notify handler.
TEST(ResponseTable, ButtonClickRunsTheCommandWhenNoNotifyHandlerExists) {
  RecordingDialog dialog(MakeTemplate(kNoteLike), nullptr);
  std::vector<std::string> log;
  dialog.OnCommand(kIdHelp, [&] { log.push_back("help command"); });
  dialog.OnCommand(kIdCancel, [&] { log.push_back("cancel command"); });
  dialog.OnNotify(kIdCancel,
                  [&](int code) { log.push_back("cancel notify " + std::to_string(code)); });
  dialog.ShowWindow();
  QTest::mouseClick(dialog.Control(kIdHelp), Qt::LeftButton);
  QTest::mouseClick(dialog.Control(kIdCancel), Qt::LeftButton);
  // Command goes straight to the command handler and passes over the notify handler, which is why
  // the log ends with "cancel command" and not a second notify entry.
  dialog.Command(kIdCancel);
  dialog.Command(4711);  // unknown: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"help command", "cancel notify 0", "cancel command"}));
}

// The first call adds 1 and registers a new handler under the same number while the old one is
// still running; the second call adds 10, giving 11. Dispatch must therefore keep the running
// handler alive even after its table entry is overwritten.
TEST(ResponseTable, AHandlerMayReplaceItself) {
  RecordingDialog dialog(MakeTemplate(kNoteLike), nullptr);
  int calls = 0;
  dialog.OnCommand(1300, [&] {
    ++calls;
    dialog.OnCommand(1300, [&] { calls += 10; });
  });
  dialog.Command(1300);
  dialog.Command(1300);
  EXPECT_EQ(calls, 11);
}

// Escape and Enter stand for Cancel and OK only during a modal run. In a window opened with
// ShowWindow the same keys in the same field leave both handlers uncalled.
TEST(ResponseTable, ModelessWindowIgnoresEscapeAndEnter) {
  RecordingDialog dialog(MakeTemplate(kNoteLike), nullptr);
  int handled = 0;
  dialog.OnNotify(kIdOk, [&](int) { ++handled; });
  dialog.OnNotify(kIdCancel, [&](int) { ++handled; });
  dialog.ShowWindow();
  QTest::keyClick(dialog.Control(202), Qt::Key_Escape);
  QTest::keyClick(dialog.Control(202), Qt::Key_Return);
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(dialog.isVisible());
  // Without handlers, OK and Cancel commands do not end a modeless window.
  RecordingDialog bare(MakeTemplate(kNoteLike), nullptr);
  bare.ShowWindow();
  bare.Command(kIdOk);
  bare.Command(kIdCancel);
  EXPECT_TRUE(bare.isVisible());
}

// A single list box. The timer, closing and activation tests use it too, where the controls do not
// matter.
const ControlTemplate kList[] = {
    {150, ControlKind::ListBox, "", 5, 5, 140, 58, kBorder},
};

// Separates the three sources of change: selection by the program is silent, a click on another
// row reports a selection change, and a double click on the row already selected reports a double
// click without another selection change.
TEST(ListBoxNotifications, ClickSelectsAndDoubleClickOpens) {
  RecordingDialog dialog(MakeTemplate(kList), nullptr);
  std::vector<int> codes;
  dialog.OnNotify(150, [&](int code) { codes.push_back(code); });
  dialog.ShowWindow();
  ListBox list = dialog.ListBoxControl(150);
  for (const char* line : {"8:00 AM", "8:30 AM Dentist", "9:00 AM"}) list.Add(line);
  list.Select(0);
  EXPECT_TRUE(codes.empty());  // changes by the program are not notified
  QListWidget* widget = list.widget();
  // visualItemRect gives viewport coordinates, so the mouse events below are sent to the viewport
  // and not to the list widget.
  const QPoint second = widget->visualItemRect(widget->item(1)).center();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(codes, std::vector<int>{kNotifySelChange});
  EXPECT_EQ(list.Selected(), 1);
  codes.clear();
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, second);
  // Stops the test here if nothing arrived, because back() on an empty vector is undefined. Other
  // codes may come before the double click, so only the last is compared.
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), kNotifyDoubleClick);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), kNotifySelChange), 0);
}

// A list box with a command handler but no notify handler still selects the row, yet neither its
// selection change nor its double click runs the command. The fallback that buttons use does not
// apply to these codes.
TEST(ListBoxNotifications, OnlyClicksFallBackToACommand) {
  RecordingDialog dialog(MakeTemplate(kList), nullptr);
  int commands = 0;
  dialog.OnCommand(150, [&] { ++commands; });
  dialog.ShowWindow();
  ListBox list = dialog.ListBoxControl(150);
  list.Add("8:00 AM");
  const QPoint line = list.widget()->visualItemRect(list.widget()->item(0)).center();
  QTest::mouseClick(list.widget()->viewport(), Qt::LeftButton, {}, line);
  QTest::mouseDClick(list.widget()->viewport(), Qt::LeftButton, {}, line);
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(commands, 0);
}

TEST(ListBoxView, KeepsLinesInOrderAndSelects) {
  RecordingDialog dialog(MakeTemplate(kList), nullptr);
  ListBox list = dialog.ListBoxControl(150);
  list.Add("9:00 AM");
  list.Add("8:00 AM \xE6\x9D\xB1\xE4\xBA\xAC");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Text(0), "9:00 AM");  // not sorted
  EXPECT_EQ(list.Text(1), "8:00 AM \xE6\x9D\xB1\xE4\xBA\xAC");
  // An index past the last line gives empty text.
  EXPECT_EQ(list.Text(2), "");
  EXPECT_EQ(list.Selected(), -1);
  list.Select(1);
  EXPECT_EQ(list.Selected(), 1);
  // With two lines only 0 and 1 are valid. Any other index drops the earlier selection instead of
  // keeping it, and the widget's current row goes with it.
  list.Select(5);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.widget()->currentRow(), -1);
  list.Select(0);
  list.Select(-1);
  EXPECT_EQ(list.Selected(), -1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(dialog.ListBoxControl(4711).Count(), 0);  // no such list: an empty view
}

// Any two identifiers: the layer gives timers no meaning of its own.
constexpr int kSlowTimer = 41;
constexpr int kFastTimer = 42;

TEST(Timers, TickWithTheirIdentifierUntilKilled) {
  RecordingDialog dialog(MakeTemplate(kList), nullptr);
  EXPECT_TRUE(dialog.SetTimer(kSlowTimer, 20));
  EXPECT_TRUE(dialog.SetTimer(kFastTimer, 1));
  // qWaitFor runs the event loop while it polls, which lets the timers fire. It waits for one slow
  // tick and at least two fast ones, showing that a timer repeats and that both run side by side.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return std::count(dialog.timerTicks.begin(), dialog.timerTicks.end(), kSlowTimer) > 0 &&
           std::count(dialog.timerTicks.begin(), dialog.timerTicks.end(), kFastTimer) > 1;
  }));
  for (int id : dialog.timerTicks) EXPECT_TRUE(id == kFastTimer || id == kSlowTimer) << id;
  // KillTimer returns whether there was a timer to stop, so the same call gives true once and then
  // false.
  EXPECT_TRUE(dialog.KillTimer(kSlowTimer));
  EXPECT_FALSE(dialog.KillTimer(kSlowTimer));
  EXPECT_TRUE(dialog.KillTimer(kFastTimer));
  EXPECT_FALSE(dialog.KillTimer(4711));  // never set
  dialog.timerTicks.clear();
  // Twice the slow interval of 20 ms, long enough for a timer that was still running to show
  // itself.
  QTest::qWait(40);
  EXPECT_TRUE(dialog.timerTicks.empty());
}

// Setting an identifier twice leaves one timer, so one KillTimer removes it and the next finds
// nothing. The 5000 ms interval keeps it from ticking during these checks.
TEST(Timers, SettingAgainRestartsTheSameTimer) {
  RecordingDialog dialog(MakeTemplate(kList), nullptr);
  dialog.SetTimer(kFastTimer, 5000);
  dialog.SetTimer(kFastTimer, 5000);
  EXPECT_TRUE(dialog.KillTimer(kFastTimer));
  EXPECT_FALSE(dialog.KillTimer(kFastTimer));
  dialog.SetTimer(kFastTimer, 1);  // a killed timer can be set again
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.timerTicks.empty(); }));
  EXPECT_TRUE(dialog.KillTimer(kFastTimer));
}

TEST(Closing, MainWindowAsksCanClose) {
  RecordingDialog dialog(MakeTemplate(kList), nullptr);
  dialog.ShowWindow();
  dialog.allowClose = false;
  dialog.CloseWindow();
  dialog.close();  // the close box
  EXPECT_TRUE(dialog.isVisible());
  // One question for each attempt: CloseWindow and the close box both asked, and both were
  // refused.
  EXPECT_EQ(dialog.canCloseCalls, 2);
  dialog.allowClose = true;
  dialog.CloseWindow();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.canCloseCalls, 3);
}

// Emitting the application's signal by hand drives the same connections as a real switch between
// programs. A window hears of it only after Create.
TEST(ApplicationActivation, ReachesCreatedWindowsOncePerChange) {
  RecordingDialog created(MakeTemplate(kList), nullptr);
  RecordingDialog notCreated(MakeTemplate(kList), nullptr);
  created.Create();
  // What the platform reports when the user switches to another program and back.
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  // The first change only sets a known inactive state; what it recorded is dropped. Of the next
  // three signals the repeated Active adds nothing, leaving one true and one false.
  created.activations.clear();
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(created.activations, (std::vector<bool>{true, false}));
  EXPECT_TRUE(notCreated.activations.empty());
}

}  // namespace
