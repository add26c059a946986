/*
 * Runs the real calendar window for the shell tests and operates it through synthetic keys, clicks
 * and menu actions. SetUp isolates the working directory, settings, message boxes and help calls;
 * Start then fixes the clock and builds the application, and the other window methods need that
 * application to exist. Modal dialogs block the call that opens them, so WhenDialogOpens queues
 * the answer beforehand and a timer runs it inside the dialog's loop. The free functions at the
 * end work on controls within such a dialog.
 */
#include "tests/shell/cal_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "calendar/cell_geometry.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/text_codec.h"
#include "resources/ids.h"

using namespace calendar;

namespace {
// A window that asks for a control its template lacks has a wrong identifier.
void FailOnUnknownControl(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // This handler replaces Qt's default one, so messages that don't match are dropped without being
  // printed.
  if (type == QtWarningMsg && message.contains(QLatin1String("no control"))) {
    ADD_FAILURE() << message.toStdString();
  }
}
}  // namespace

void CalWindowTest::SetUp() {
  qInstallMessageHandler(FailOnUnknownControl);
  oldDir_ = std::filesystem::current_path();
  // mkdtemp overwrites the six X's in place, so it needs a writable string that outlives the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "vespria-shell-XXXXXX").string();
  tempDir_ = mkdtemp(pattern.data());
  std::filesystem::current_path(tempDir_);
  // Settings don't follow the working directory, so they are cleared here and again in TearDown to
  // keep tests independent.
  QSettings().clear();
  platform::SetMessageBoxObserver(
      [this](const platform::MessageBoxCall& call) { boxes_.push_back(call); });
  platform::SetHelpObserver(
      [this](QWidget*, const char*, unsigned long context) { helpContexts_.push_back(context); });
}

// The order matters: the application goes while its observers and directory still exist, the
// observers go before the fixture they capture, and the working directory is restored before the
// temporary one is deleted.
void CalWindowTest::TearDown() {
  qInstallMessageHandler(nullptr);
  app_.reset();
  platform::SetMessageBoxObserver(nullptr);
  platform::SetHelpObserver(nullptr);
  ClearFixedClock();
  QSettings().clear();
  std::filesystem::current_path(oldDir_);
  std::filesystem::remove_all(tempDir_);
}

void CalWindowTest::Start(const calendar::Date& date, calendar::Weekday weekday, int hour,
                          int minute) {
  // Set before the application is built, so that its start-up already sees the test's date.
  SetFixedClock(LocalClock{date, weekday, hour, minute});
  app_ = std::make_unique<TCalApp>(storage::kDefaultDataDirectory);
  app_->InitInstance();
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  // The start-up timer selects today.
  QTRY_VERIFY(!Lines().empty() || state().schedule.beginHour >= state().schedule.endHour);
  // An empty list ends the wait above at once when the schedule has no hours (beginHour >=
  // endHour), so events get another 30 ms here.
  QTest::qWait(30);
}

// Leaves app_ null: window() and state() must not be used again until another Start. TearDown's
// own reset is then harmless.
void CalWindowTest::Close() {
  window().Command(id::cmd::kExit);
  QApplication::processEvents();
  app_.reset();
}

std::string CalWindowTest::Caption() {
  return platform::ToUtf8(window().windowTitle());
}

std::string CalWindowTest::Text(int controlId) {
  return window().ControlText(controlId);
}

std::vector<std::string> CalWindowTest::Lines() {
  const platform::ListBox list = window().ListBoxControl(id::cal::kDayList);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Text(i));
  return lines;
}

int CalWindowTest::SelectedLine() {
  return window().ListBoxControl(id::cal::kDayList).Selected();
}

void CalWindowTest::Key(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Without a focus widget the key goes to the window. If the key opens a modal dialog, keyClick
  // returns only after that dialog closes.
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target ? target : &window(), static_cast<Qt::Key>(qtKey), modifiers);
  QApplication::processEvents();
}

void CalWindowTest::ClickAt(QPoint clientPixel, bool doubleClick) {
  QWidget* client = window().Client();
  QWidget* target = client->childAt(clientPixel);
  // childAt gives null where no child covers the pixel; the client area itself then takes the
  // click.
  if (!target) target = client;
  const QPoint local = target->mapFrom(client, clientPixel);
  if (doubleClick) {
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
  } else {
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
  }
  QApplication::processEvents();
}

// Works in dialog units and scales to pixels last, so halves survive until the final truncation.
// Cell 37 is clicked at a fixed offset from its corner, 5 units across and 5.5 down, instead of at
// its middle.
QPoint CalWindowTest::CellCentre(int cell) {
  const DialogRect r = CellRectUnits(cell);
  if (cell == 37)
    return QPoint(int((r.x + 5) * kPixelsPerUnitX), int((r.y + 5.5) * kPixelsPerUnitY));
  return QPoint(int((r.x + r.width / 2.0) * kPixelsPerUnitX),
                int((r.y + r.height / 2.0) * kPixelsPerUnitY));
}

void CalWindowTest::ClickLine(int index, bool doubleClick) {
  auto* list = qobject_cast<QListWidget*>(window().Control(id::cal::kDayList));
  ASSERT_NE(list, nullptr);
  // Scrolled first, because the rectangle of a row out of view would lie outside the viewport.
  list->scrollToItem(list->item(index));
  const QRect rect = list->visualItemRect(list->item(index));
  if (doubleClick) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  } else {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }
  QApplication::processEvents();
}

namespace {
// Compares the full text, including the ampersand and any tabbed shortcut, as in "&Diary\tCtrl+D".
QAction* FindAction(const QList<QAction*>& actions, const std::string& text) {
  for (QAction* action : actions) {
    if (platform::ToUtf8(action->text()) == text) return action;
  }
  return nullptr;
}
}  // namespace

void CalWindowTest::TriggerMenu(const std::vector<std::string>& path) {
  QList<QAction*> actions = window().MenuBar()->actions();
  for (size_t i = 0; i < path.size(); ++i) {
    QAction* action = FindAction(actions, path[i]);
    ASSERT_NE(action, nullptr) << "no menu item " << path[i];
    // Only the last path element is triggered; earlier ones just open the next level. For
    // {"&Select", "&Agenda..."}, step 0 descends into the popup and step 1 triggers.
    if (i + 1 == path.size()) {
      action->trigger();
    } else {
      ASSERT_NE(action->menu(), nullptr) << path[i] << " is no popup";
      // Items of a popup laid out in columns are actions owned by the popup.
      actions = action->menu()->actions() + action->menu()->findChildren<QAction*>();
    }
  }
  QApplication::processEvents();
}

void CalWindowTest::InDiary(const std::function<void(platform::Dialog*)>& use) {
  // Shows that `use` really ran; otherwise a diary that never opened would skip the checks inside
  // it.
  bool ran = false;
  WhenDialogOpens([&](QWidget* dialog) {
    ran = true;
    use(AsDialog(dialog));
    // Whatever `use` left open is closed the way a user would: Escape.
    if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Key(Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(ran);
}

// Call this before the action that opens the dialog. The zero timer fires once an event loop runs,
// normally the dialog's own, and holds its own copy of `answer`; locals captured by reference must
// still be alive then.
void CalWindowTest::WhenDialogOpens(std::function<void(QWidget* dialog)> answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* dialog = nullptr;
    // Polls up to 200 times at 10 ms, about two seconds, before failing.
    for (int i = 0; i < 200 && !dialog; ++i) {
      dialog = QApplication::activeModalWidget();
      if (!dialog) QTest::qWait(10);
    }
    ASSERT_NE(dialog, nullptr) << "no dialog opened";
    // Keys go where the user's would: into the dialog once it is active.
    QTRY_VERIFY(dialog->isActiveWindow());
    answer(dialog);
  });
}

QImage CalWindowTest::GrabClient() {
  return window().Client()->grab().toImage();
}

// Gives null when the widget is not a platform::Dialog.
platform::Dialog* AsDialog(QWidget* widget) {
  return qobject_cast<platform::Dialog*>(widget);
}

QLineEdit* Field(QWidget* dialog, int id) {
  return qobject_cast<QLineEdit*>(AsDialog(dialog)->Control(id));
}

// Goes through key events so the field's own input handling applies. An empty text just clears the
// field.
void SetField(QWidget* dialog, int id, const QString& text) {
  QLineEdit* field = Field(dialog, id);
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

void Click(QWidget* dialog, int buttonId) {
  QTest::mouseClick(AsDialog(dialog)->Control(buttonId), Qt::LeftButton);
}
