#pragma once
#include "cli/run_command_line.h"

// The calendar window as `vespria [--day DATE] [FILE]` starts it: the data
// directory's lock first (beside a running window, FILE goes to that window
// to import, or the start is refused), then the window on start's day,
// offering FILE's import. Makes the QApplication; the exit status.
int RunCalendarWindow(int argc, char** argv, const cli::WindowStart& start);
