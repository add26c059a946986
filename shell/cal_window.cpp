/*
 * Runs the main calendar window, from its start to the saving on close. The constructor sets up
 * the response table; SetupWindow loads the events and settings, shows the month and sets the
 * timers, and the start timer's tick in WMTimer finishes the start. Later ticks look at the files
 * on disk, drive the sync and redraw the moon marks. The handlers work on the AppState given by
 * reference, which must outlive the window. CanClose writes what is still unsaved and can keep the
 * window open.
 */
#include "shell/cal_window.h"

#include <QIcon>
#include <QPixmap>
#include <cstdlib>
#include <vector>

#include "calendar/moon_marks.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/icon.h"
#include "resources/ids.h"
#include "resources/menu.h"
#include "resources/templates.h"
#include "settings/schedule_settings_store.h"
#include "shell/diary_dialog.h"

TCalWindow::TCalWindow(AppState& state, QWidget* parent)
    : platform::Dialog(kCalTemplate, parent, platform::Growth::ZoomToFit),
      state_(state),
      DayList(ListBoxControl(id::cal::kDayList)) {
  setWindowIcon(QIcon(QPixmap(kMoonIcon)));
  // A calendar file dropped on the window offers its import.
  setAcceptDrops(true);
  BuildResponseTable();
}

void TCalWindow::BuildResponseTable() {
  using namespace id::cmd;
  OnCommand(kNextTime, [this] { CMNextTime(); });
  OnCommand(kPrevTime, [this] { CMPrevTime(); });
  // The hours 1 to 24 have a begin and an end command each; hour is captured by value because the
  // handlers run after the loop has ended.
  for (int hour = 1; hour <= 24; ++hour) {
    OnCommand(BeginHour(hour), [this, hour] { CMBeginHour(hour); });
    OnCommand(EndHour(hour), [this, hour] { CMEndHour(hour); });
  }
  for (const MinuteStep& step : kMinuteSteps) {
    OnCommand(step.command, [this, minutes = step.minutes] { CMMinuteStep(minutes); });
  }
  OnCommand(kExit, [this] { CMExit(); });
  OnCommand(kCut, [this] { CMCut(); });
  OnCommand(kCopy, [this] { CMCopy(); });
  OnCommand(kPaste, [this] { CMPaste(); });
  OnCommand(kDelete, [this] { CMDelete(); });
  OnCommand(kNotes, [this] { CMNotes(); });
  OnCommand(kPrevDay, [this] { CMPrevDay(); });
  OnCommand(kNextDay, [this] { CMNextDay(); });
  OnCommand(kPrevMonth, [this] { CMPrevMonth(); });
  OnCommand(kNextMonth, [this] { CMNextMonth(); });
  OnCommand(kPrevYear, [this] { CMPrevYear(); });
  OnCommand(kNextYear, [this] { CMNextYear(); });
  OnCommand(kToday, [this] { CMToday(); });
  OnCommand(kGoToDate, [this] { CMGoToDate(); });
  OnCommand(kAgenda, [this] { CMAgenda(); });
  OnCommand(kQuickNote, [this] { CMQuickNote(); });
  OnCommand(kDiary, [this] { CMDiary(); });
  OnCommand(kOnThisDay, [this] { CMOnThisDay(); });
  BuildHelpCommands();
  BuildExchangeCommands();
  BuildSyncCommands();
  OnNotify(id::cal::kDayList, [this](int code) { DayListNotify(code); });
}

void TCalWindow::SetupWindow() {
  helpContext_ = id::help::kCalendar;
  notes::EmptyNotes(state_.notes);
  LoadEventsFile();
  state_.schedule = LoadScheduleSettings();
  ShowMonth();
  // The rest of the start, from selecting the day to offering imports, waits for this timer's tick
  // in WMTimer, so the program ends when the timer cannot be set.
  if (!SetTimer(id::timer::kStartup, 20)) {
    platform::MessageBox(this, "Too many timers set", "", platform::MessageIcon::Exclamation);
    std::exit(1);
  }
  SetMenu(kVespriaMenu);
  RestoreWindowSize();
  WatchMonthFile();
}

void TCalWindow::WMTimer(int timerId) {
  if (timerId == id::timer::kWatchMonth) {
    ShowMonthChangedOnDisk();
    SaveNotesQuietly();
    ShowEventsChangedOnDisk();
    TellSyncLater();
    return;
  }
  if (timerId == id::timer::kSync) {
    SyncTick();
    return;
  }
  // From here the branch is chosen by what KillTimer returns, not by timerId; the start timer is
  // tried first, and the redraw is considered only when that call returns false.
  if (KillTimer(id::timer::kStartup)) {
    SelectDay(state_.calendar.cursor.day);
    DrawMoonMarks();
    TellEventsFile();
    started_ = true;
    // Once at start, when an account is set; after an import offered at
    // start, should one be up.
    const calsync::AccountSettings account = calsync::LoadAccountSettings();
    if (account.hasAccount() && !account.calendar.isEmpty()) SetTimer(id::timer::kSync, 1);
    OfferPendingImports();
  } else if (isActiveWindow() && KillTimer(id::timer::kRedraw)) {
    // isActiveWindow is asked before KillTimer, so while the window is inactive the redraw timer
    // is left set and the marks wait for a later tick.
    DrawMoonMarks();
  }
}

void TCalWindow::WMActivateApp(bool active) {
  if (active) SetRedrawTimer();
}

// Leaves the drawing to a timer tick instead of doing it at once; WMTimer then draws the marks if
// the window is active.
void TCalWindow::SetRedrawTimer() {
  SetTimer(id::timer::kRedraw, 1);
}

void TCalWindow::DrawMoonMarks() {
  // The count returned must not pass 5, the room given here; the loop reads only that many.
  calendar::MoonArc arcs[5];
  const int count = calendar::MoonMarkArcs(state_.moonMarks, arcs);
  std::vector<platform::ArcShape> shapes;
  for (int i = 0; i < count; ++i) {
    const calendar::MoonArc& a = arcs[i];
    shapes.push_back({a.left, a.top, a.right, a.bottom, a.startX, a.startY, a.endX, a.endY,
                      a.blue ? 0x0000FFu : 0xFFFFFFu});
  }
  SetDrawing(std::move(shapes));
}

// Sync, notes, events and settings are dealt with in this order. A No to a question returns false
// at once, and what was written before it stays written.
bool TCalWindow::CanClose() {
  KeepWindowSize();
  // A sync cut short is picked up by the next one; what it did is kept.
  if (sync_.Running()) {
    sync_.Abort();
    ShowSyncStatus("Sync stopped");
  }
  const notes::FileResult notesSaved = WriteChangedNotes();
  if (!notesSaved.ok && !AskQuitWithout("The notes could not be saved to " + notesSaved.fileName +
                                        ":\n" + notesSaved.error)) {
    return false;
  }
  const notes::EventsResult eventsSaved = WriteChangedEvents();
  // With alreadyTold set no question is asked, and closing goes on to the settings.
  if (!eventsSaved.ok && !eventsSaved.alreadyTold && !AskQuitWithout(eventsSaved.error)) {
    return false;
  }
  if (!state_.scheduleUnsaved) return true;
  const SettingsSave settingsSaved = SaveScheduleSettings(state_.schedule);
  // Kept in the state because a No leaves the window open: the flag is then still true and the
  // next close tries the settings again.
  state_.scheduleUnsaved = !settingsSaved.ok;
  return settingsSaved.ok || AskQuitWithout("The schedule settings could not be saved to " +
                                            settingsSaved.fileName + ":\n" + settingsSaved.reason);
}

bool TCalWindow::AskQuitWithout(const std::string& failure) {
  return platform::MessageBox(this, failure + "\n\nQuit without saving them?", "Vespria",
                              platform::MessageIcon::Question,
                              platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

void TCalWindow::CMDiary() {
  TDiaryDialog dialog(state_, this);
  dialog.Execute();
  SetRedrawTimer();
}

void TCalWindow::CMExit() {
  CloseWindow();
}
