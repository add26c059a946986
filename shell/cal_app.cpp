#include "shell/cal_app.h"

#include <QApplication>

#include "calendar/calendar_moves.h"
#include "calendar/clock.h"
#include "platform/help.h"
#include "resources/help_book.h"
#include "resources/menu.h"

TCalApp::TCalApp(std::string dataDirectory) {
  state_.dataDirectory = std::move(dataDirectory);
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
}

int TCalApp::Run() {
  InitInstance();
  return QApplication::exec();
}
