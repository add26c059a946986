/*
 * Starts the program and owns its state and main window. The constructor puts the cursor on today
 * and sets the help book. Run then shows the window, registers the day service, sees to the
 * reminder agent and returns the event loop's exit code.
 */
#include "shell/cal_app.h"

#include <QApplication>

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "platform/help.h"
#include "reminders/agent_start.h"
#include "resources/help_book.h"
#include "resources/menu.h"
#include "shell/window_day_service.h"

TCalApp::TCalApp(std::string dataDirectory) {
  state_.dataDirectory = std::move(dataDirectory);
  // OpenOn can replace this cursor until the window reads it at start.
  state_.calendar.cursor = calendar::CursorFromClock(calendar::ReadLocalClock());
  platform::SetHelpBook(kHelpBook);
}

void TCalApp::InitMainWindow() {
  mainWindow_ = std::make_unique<TCalWindow>(state_);
}

void TCalApp::InitInstance() {
  InitMainWindow();
  mainWindow_->ShowWindow();
  platform::InstallAccelerators(mainWindow_.get(), kMenuAccs);
  if (!importOnStart_.isEmpty()) mainWindow_->OfferImport(importOnStart_);
}

int TCalApp::Run() {
  InitInstance();
  // A reminder's "Open" finds this window on the session bus.
  WindowDayService dayService(*mainWindow_, QString::fromStdString(state_.dataDirectory));
  (void)dayService.Register();
  // Only the agent announces reminders; the window makes sure one runs.
  if (!state_.program.empty()) {
    reminders::StartReminderAgentIfNone(QString::fromStdString(state_.dataDirectory),
                                        QString::fromStdString(state_.program));
  }
  // dayService is a local of Run, so it lives for as long as this loop runs.
  return QApplication::exec();
}
