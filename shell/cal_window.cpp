#include "shell/cal_window.h"

#include <QIcon>
#include <QPixmap>
#include <cstdlib>
#include <vector>

#include "calendar/moon_marks.h"
#include "notes/month_notes_file.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "resources/icon.h"
#include "resources/menu.h"
#include "resources/templates.h"
#include "shell/command_ids.h"
#include "shell/schedule_settings_store.h"

TCalWindow::TCalWindow(AppState& state, QWidget* parent)
    : platform::Dialog(kCalTemplate, parent),
      state_(state),
      DayList(ListBoxControl(ctl::kDayList)) {
  setWindowIcon(QIcon(QPixmap(kMoonIcon)));
  BuildResponseTable();
}

void TCalWindow::BuildResponseTable() {
  OnCommand(cmd::kNextTime, [this] { CMNextTime(); });
  OnCommand(cmd::kPrevTime, [this] { CMPrevTime(); });
  for (int hour = 1; hour <= 24; ++hour) {
    OnCommand(cmd::kBeginHourBase + hour, [this, hour] { CMBeginHour(hour); });
    OnCommand(cmd::kEndHourBase + hour, [this, hour] { CMEndHour(hour); });
  }
  for (const auto& step : kMinuteStepCommands) {
    OnCommand(step.command, [this, minutes = step.minutes] { CMMinuteStep(minutes); });
  }
  OnCommand(cmd::kExit, [this] { CMExit(); });
  OnCommand(cmd::kCut, [this] { CMCut(); });
  OnCommand(cmd::kCopy, [this] { CMCopy(); });
  OnCommand(cmd::kPaste, [this] { CMPaste(); });
  OnCommand(cmd::kDelete, [this] { CMDelete(); });
  OnCommand(cmd::kNotes, [this] { CMNotes(); });
  OnCommand(cmd::kPrevDay, [this] { CMPrevDay(); });
  OnCommand(cmd::kNextDay, [this] { CMNextDay(); });
  OnCommand(cmd::kPrevMonth, [this] { CMPrevMonth(); });
  OnCommand(cmd::kNextMonth, [this] { CMNextMonth(); });
  OnCommand(cmd::kPrevYear, [this] { CMPrevYear(); });
  OnCommand(cmd::kNextYear, [this] { CMNextYear(); });
  OnCommand(cmd::kToday, [this] { CMToday(); });
  // The diary, the address book, help and About arrive with their own windows.
  for (int later : {cmd::kDiary, cmd::kPeople, cmd::kHelp, cmd::kUsingHelp, cmd::kAbout}) {
    OnCommand(later, [] {});
  }
  OnNotify(ctl::kDayList, [this](int code) { DayListNotify(code); });
}

void TCalWindow::SetupWindow() {
  helpContext_ = 1;
  EmptyNotes(state_.notes);
  state_.schedule = LoadScheduleSettings();
  ShowMonth();
  if (!SetTimer(kStartupTimer, 20)) {
    platform::MessageBox(this, "Too many timers set", "", platform::MessageIcon::Exclamation);
    std::exit(1);
  }
  SetMenu(kVespriaMenu);
}

void TCalWindow::WMTimer(int) {
  if (KillTimer(kStartupTimer)) {
    const CalendarCursor& cursor = state_.calendar.cursor;
    SelectDay(cursor.day, cursor.day + cursor.firstCellOffset);
    DrawMoonMarks();
  } else if (isActiveWindow() && KillTimer(kRedrawTimer)) {
    DrawMoonMarks();
  }
}

void TCalWindow::WMActivateApp(bool active) {
  if (active) SetRedrawTimer();
}

void TCalWindow::SetRedrawTimer() {
  SetTimer(kRedrawTimer, 1);
}

void TCalWindow::DrawMoonMarks() {
  MoonArc arcs[5];
  const int count = MoonMarkArcs(state_.moonMarks, arcs);
  std::vector<platform::ArcShape> shapes;
  for (int i = 0; i < count; ++i) {
    const MoonArc& a = arcs[i];
    shapes.push_back({a.left, a.top, a.right, a.bottom, a.startX, a.startY, a.endX, a.endY,
                      a.blue ? 0x0000FFu : 0xFFFFFFu});
  }
  SetDrawing(std::move(shapes));
}

void TCalWindow::SaveChangedNotes() {
  if (!NotesChanged(state_.notes)) return;
  SaveResult result;
  {
    platform::WaitCursor wait;
    result = SaveMonthNotes(state_.notes);
  }
  if (!result.ok) {
    platform::MessageBox(
        this, "The notes could not be saved to " + result.fileName + ":\n" + result.error,
        "Vespria", platform::MessageIcon::Exclamation);
  }
}

void TCalWindow::LoadNotesOfMonth() {
  LoadMonthNotes(state_.notes, state_.calendar);
}

bool TCalWindow::CanClose() {
  SaveChangedNotes();
  return true;
}

void TCalWindow::CMExit() {
  CloseWindow();
}
