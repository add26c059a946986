// The program: its command line decides what runs (cli/); the window and
// the drawing of the printed month come from here.
#include "cli/run_command_line.h"
#include "shell/month_page_pdf.h"
#include "shell/window_start.h"

int main(int argc, char** argv) {
  return cli::RunCommandLine(argc, argv, {RunCalendarWindow, WriteMonthPagePdf});
}
