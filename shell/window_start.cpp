#include "shell/window_start.h"

#include <QApplication>
#include <QFileInfo>

#include "platform/message_box.h"
#include "shell/cal_app.h"
#include "shell/import_handover.h"
#include "storage/data_directory.h"
#include "storage/data_directory_lock.h"

namespace {

// The running window offers the file's import; 0 when it took the file.
int HandOver(const QString& file, const std::string& dataDirectory) {
  const QString problem = CalendarFileProblem(file);
  if (problem.isEmpty() && HandImportToRunningWindow(file, QString::fromStdString(dataDirectory))) {
    return 0;
  }
  platform::MessageBox(nullptr, HandOverFailure(file, problem, dataDirectory), "Vespria",
                       platform::MessageIcon::Exclamation);
  return 1;
}

}  // namespace

int RunCalendarWindow(int argc, char** argv, const cli::WindowStart& start) {
  QApplication application(argc, argv);
  cli::NameApplication();
  // Before the window reads any file: a second copy must not run blind, and
  // a directory that cannot be written is told once, here, not at every save.
  const storage::DataDirectoryLock lock(storage::kDefaultDataDirectory);
  // An absolute path: the running window that may take it has its own directory.
  const QString calendarFile =
      start.file.isEmpty() ? QString() : QFileInfo(start.file).absoluteFilePath();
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
  if (start.day) calApp.OpenOn(*start.day);
  calApp.SetProgram(QCoreApplication::applicationFilePath().toStdString());
  if (!calendarFile.isEmpty()) calApp.OfferImportOnStart(calendarFile);
  return calApp.Run();
}
