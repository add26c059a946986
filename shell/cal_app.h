#pragma once
#include <memory>

#include "shell/app_state.h"
#include "shell/cal_window.h"

// The application: reads today, creates and shows the calendar window with
// its accelerators and runs the event loop until the window closes.
class TCalApp {
 public:
  // dataDirectory: where the notes and the diary live for this run.
  explicit TCalApp(std::string dataDirectory);
  // Returns the exit status: 0 after the window closed normally.
  int Run();

  // The window opens on this day instead of today (`--day`).
  void OpenOn(const calendar::CalendarCursor& cursor) { state_.calendar.cursor = cursor; }
  // This program's path, for the reminder agent (AppState::program).
  void SetProgram(std::string program) { state_.program = std::move(program); }
  // The window offers the import of this calendar file once it has started (`vespria FILE.ics`).
  void OfferImportOnStart(QString file) { importOnStart_ = std::move(file); }

  // Creates and shows the main window; Run calls it, tests call it directly.
  void InitInstance();
  TCalWindow* MainWindow() const { return mainWindow_.get(); }
  AppState& State() { return state_; }

 private:
  void InitMainWindow();

  AppState state_;
  std::unique_ptr<TCalWindow> mainWindow_;
  QString importOnStart_;
};
