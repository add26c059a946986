#include <QApplication>

#include "platform/message_box.h"
#include "shell/cal_app.h"
#include "shell/single_instance.h"
#include "storage/data_directory.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName("Vespria");
  QCoreApplication::setApplicationName("Vespria");
  // Before the window reads any file: a second copy must not run blind, and
  // a directory that cannot be written is told once, here, not at every save.
  const DataDirectoryLock lock(storage::kDefaultDataDirectory);
  if (lock.outcome() == DataDirectoryLock::Outcome::OtherCopy) {
    platform::MessageBox(nullptr, lock.message(), "Vespria", platform::MessageIcon::Stop);
    return 1;
  }
  if (lock.outcome() == DataDirectoryLock::Outcome::NoLock) {
    platform::MessageBox(nullptr, lock.message(), "Vespria", platform::MessageIcon::Exclamation);
  }
  TCalApp calApp(lock.directory());
  return calApp.Run();
}
