#include "cli/run_command_line.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <iostream>

#include "calendar/clock.h"
#include "calendar/opening_day.h"
#include "cli/add_command.h"
#include "cli/agenda_command.h"
#include "cli/command_line.h"
#include "cli/exchange_command.h"
#include "cli/reminder_agent_exec.h"
#include "cli/sync_command.h"
#include "resources/app_names.h"
#include "settings/schedule_settings_store.h"
#include "storage/data_directory.h"

namespace cli {

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int Report(const CommandOutcome& outcome) {
  std::fputs(outcome.output.c_str(), stdout);
  std::fputs(outcome.error.c_str(), stderr);
  return outcome.status;
}

// --export and --import run without a window (and without a display).
int RunExchange(int argc, char** argv, const CommandLine& line) {
  QCoreApplication application(argc, argv);
  NameApplication();
  const PeriodArguments period{line.from.toStdString(), line.to.toStdString()};
  const std::string file = line.file.toLocal8Bit().toStdString();
  if (line.mode == CommandLine::Mode::Export) {
    return Report(
        RunExport(storage::kDefaultDataDirectory, file, period, LoadScheduleSettings().minuteStep));
  }
  return Report(RunImport(storage::kDefaultDataDirectory, file, period));
}

// --agenda and --add need no application object: they start as quickly as
// a terminal's or status bar's command should.
int RunQuickCommand(const CommandLine& line) {
  const calendar::Date today = calendar::ReadLocalClock().date;
  if (line.mode == CommandLine::Mode::Agenda) {
    const AgendaArguments arguments{line.days.toStdString(), line.from.toStdString(),
                                    line.format.toStdString()};
    return Report(RunAgenda(storage::kDefaultDataDirectory, arguments, today));
  }
  return Report(RunAdd(storage::kDefaultDataDirectory, line.addText.toStdString(), today));
}

// --sync runs without a window (and without a display); the password, when
// given, comes on standard input.
int RunSyncCommand(int argc, char** argv, const CommandLine& line) {
  QCoreApplication application(argc, argv);
  NameApplication();
  SyncArguments arguments;
  arguments.server = line.server.toStdString();
  arguments.user = line.user.toStdString();
  arguments.calendar = line.calendar.toStdString();
  arguments.passwordStdin = line.passwordStdin;
  arguments.allowDeletions = line.allowDeletions;
  arguments.keep = line.keep.toStdString();
  arguments.item = line.item.toStdString();
  arguments.trustFingerprint = line.trustFingerprint.toStdString();
  return Report(RunSync(storage::kDefaultDataDirectory, arguments,
                        LoadScheduleSettings().minuteStep, std::cin));
}

// --print-pdf draws the page without a window; with no display at all it
// draws offscreen, so scripts need not set one up.
int RunPrint(int argc, char** argv, const CommandLine& line, const MonthPagePdfWriter& write) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  NameApplication();
  return Report(RunPrintPdf(storage::kDefaultDataDirectory, line.file, line.month, write));
}

// The window, after --day is checked: a day that is none is refused before
// anything starts.
int RunWindow(int argc, char** argv, const CommandLine& line, const Frontends& frontends) {
  WindowStart start;
  start.day = calendar::CursorOfIsoDate(line.day.toStdString());
  if (!line.day.isEmpty() && !start.day) {
    std::fprintf(stderr, "vespria: --day wants a date as YYYY-MM-DD, not %s\n",
                 line.day.toLocal8Bit().constData());
    return kExitBadArguments;
  }
  start.file = line.file;
  return frontends.runWindow(argc, argv, start);
}

}  // namespace

void NameApplication() {
  QCoreApplication::setOrganizationName(id::app::kOrganisation);
  QCoreApplication::setApplicationName(id::app::kApplication);
}

int RunCommandLine(int argc, char** argv, const Frontends& frontends) {
  const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::fputs(UsageText().toLocal8Bit().constData(), stdout);
      return kExitDone;
    case CommandLine::Mode::Bad:
      std::fprintf(stderr, "vespria: %s\nTry 'vespria --help'.\n",
                   line.message.toLocal8Bit().constData());
      return kExitBadArguments;
    case CommandLine::Mode::Reminders:
      // The agent is a program of its own (no widgets, no display); this
      // process becomes it and keeps its id.
      return ExecReminderAgent(argc, argv);
    case CommandLine::Mode::Export:
    case CommandLine::Mode::Import:
      return RunExchange(argc, argv, line);
    case CommandLine::Mode::PrintPdf:
      return RunPrint(argc, argv, line, frontends.writeMonthPage);
    case CommandLine::Mode::Sync:
      return RunSyncCommand(argc, argv, line);
    case CommandLine::Mode::Agenda:
    case CommandLine::Mode::Add:
      return RunQuickCommand(line);
    case CommandLine::Mode::Window:
      break;
  }
  return RunWindow(argc, argv, line, frontends);
}

}  // namespace cli
