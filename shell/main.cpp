#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <iostream>

#include "cli/exchange_command.h"
#include "cli/sync_command.h"
#include "platform/message_box.h"
#include "resources/app_names.h"
#include "shell/cal_app.h"
#include "shell/command_line.h"
#include "shell/import_handover.h"
#include "shell/opening_day.h"
#include "shell/print_pdf_command.h"
#include "shell/reminder_agent_exec.h"
#include "shell/schedule_settings_store.h"
#include "storage/data_directory.h"
#include "storage/data_directory_lock.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

void NameApplication() {
  QCoreApplication::setOrganizationName(id::app::kOrganisation);
  QCoreApplication::setApplicationName(id::app::kApplication);
}

int Report(const cli::CommandOutcome& outcome) {
  std::fputs(outcome.output.c_str(), stdout);
  std::fputs(outcome.error.c_str(), stderr);
  return outcome.status;
}

// --export and --import run without a window (and without a display).
int RunExchange(int argc, char** argv, const CommandLine& line) {
  QCoreApplication application(argc, argv);
  NameApplication();
  const cli::PeriodArguments period{line.from.toStdString(), line.to.toStdString()};
  const std::string file = line.file.toLocal8Bit().toStdString();
  if (line.mode == CommandLine::Mode::Export) {
    return Report(cli::RunExport(storage::kDefaultDataDirectory, file, period,
                                      LoadScheduleSettings().minuteStep));
  }
  return Report(cli::RunImport(storage::kDefaultDataDirectory, file, period));
}

// --sync runs without a window (and without a display); the password, when
// given, comes on standard input.
int RunSyncCommand(int argc, char** argv, const CommandLine& line) {
  QCoreApplication application(argc, argv);
  NameApplication();
  cli::SyncArguments arguments;
  arguments.server = line.server.toStdString();
  arguments.user = line.user.toStdString();
  arguments.calendar = line.calendar.toStdString();
  arguments.passwordStdin = line.passwordStdin;
  arguments.allowDeletions = line.allowDeletions;
  arguments.keep = line.keep.toStdString();
  arguments.item = line.item.toStdString();
  arguments.trustFingerprint = line.trustFingerprint.toStdString();
  return Report(cli::RunSync(storage::kDefaultDataDirectory, arguments,
                             LoadScheduleSettings().minuteStep, std::cin));
}

// The running window offers the file's import; 0 when it took the file.
int HandOver(const QString& file, const std::string& dataDirectory) {
  const QString problem = CalendarFileProblem(file);
  if (problem.isEmpty() && HandImportToRunningWindow(file, QString::fromStdString(dataDirectory))) {
    return 0;
  }
  const std::string text =
      problem.isEmpty()
          ? "Vespria is open on the data in " + dataDirectory +
                ", but that window could not be reached to import " + file.toStdString() +
                ".\n\nUse File, Import... in the open window."
          : file.toStdString() + " cannot be imported: " + problem.toStdString() + ".";
  platform::MessageBox(nullptr, text, "Vespria", platform::MessageIcon::Exclamation);
  return 1;
}

// --print-pdf draws the page without a window; with no display at all it
// draws offscreen, so scripts need not set one up.
int RunPrint(int argc, char** argv, const CommandLine& line) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  NameApplication();
  return RunPrintPdf(storage::kDefaultDataDirectory, line.file, line.month);
}

int RunWindow(int argc, char** argv, const QString& day, const QString& file) {
  const std::optional<calendar::CalendarCursor> openingDay = CursorOfIsoDate(day);
  if (!day.isEmpty() && !openingDay) {
    std::fprintf(stderr, "vespria: --day wants a date as YYYY-MM-DD, not %s\n",
                 day.toLocal8Bit().constData());
    return 2;
  }
  QApplication application(argc, argv);
  NameApplication();
  // Before the window reads any file: a second copy must not run blind, and
  // a directory that cannot be written is told once, here, not at every save.
  const storage::DataDirectoryLock lock(storage::kDefaultDataDirectory);
  // An absolute path: the running window that may take it has its own directory.
  const QString calendarFile = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
  if (lock.outcome() == storage::DataDirectoryLock::Outcome::OtherCopy) {
    // `vespria FILE.ics` beside a running window: that window offers the import.
    if (!calendarFile.isEmpty()) return HandOver(calendarFile, lock.directory());
    platform::MessageBox(nullptr, lock.message(), "Vespria", platform::MessageIcon::Stop);
    return 1;
  }
  if (lock.outcome() == storage::DataDirectoryLock::Outcome::NoLock) {
    platform::MessageBox(nullptr, lock.message(), "Vespria", platform::MessageIcon::Exclamation);
  }
  TCalApp calApp(lock.directory());
  if (openingDay) calApp.OpenOn(*openingDay);
  calApp.SetProgram(QCoreApplication::applicationFilePath().toStdString());
  if (!calendarFile.isEmpty()) calApp.OfferImportOnStart(calendarFile);
  return calApp.Run();
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv));
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::fputs(UsageText().toLocal8Bit().constData(), stdout);
      return 0;
    case CommandLine::Mode::Bad:
      std::fprintf(stderr, "vespria: %s\nTry 'vespria --help'.\n",
                   line.message.toLocal8Bit().constData());
      return 2;
    case CommandLine::Mode::Reminders:
      // The agent is a program of its own (no widgets, no display); this
      // process becomes it and keeps its id.
      return ExecReminderAgent(argc, argv);
    case CommandLine::Mode::Export:
    case CommandLine::Mode::Import:
      return RunExchange(argc, argv, line);
    case CommandLine::Mode::PrintPdf:
      return RunPrint(argc, argv, line);
    case CommandLine::Mode::Sync:
      return RunSyncCommand(argc, argv, line);
    case CommandLine::Mode::Window:
      break;
  }
  return RunWindow(argc, argv, line.day, line.file);
}
