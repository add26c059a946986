#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "calendar/calendar_cursor.h"
#include "cli/print_pdf_command.h"

namespace cli {

// How `vespria [--day DATE] [FILE]` starts the window.
struct WindowStart {
  std::optional<calendar::CalendarCursor> day;  // --day, a day the calendar shows
  QString file;  // the calendar file to offer for import, as given; empty for none
};

// What the command line hands on to the layer above it: the calendar window
// and the drawing of the printed month, both widget code in the shell.
struct Frontends {
  // Runs the window (making its QApplication); the exit status.
  std::function<int(int argc, char** argv, const WindowStart& start)> runWindow;
  MonthPagePdfWriter writeMonthPage;  // the page of --print-pdf
};

// The whole program as its command line asks: --help, a refusal of bad
// arguments (status 2), --reminders, --export, --import, --print-pdf,
// --sync, else the window. Each makes the application object it needs.
// Returns the exit status.
int RunCommandLine(int argc, char** argv, const Frontends& frontends);

// Names the application for its settings; after the application object is made.
void NameApplication();

}  // namespace cli
