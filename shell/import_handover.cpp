/*
 * Checks a path, offers the file over the session bus and words the failure. The three steps share
 * no state: the caller carries the problem text from the check to the failure message.
 */
#include "shell/import_handover.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QThread>

#include "cli/data_in_use.h"
#include "reminders/day_opener.h"

QString CalendarFileProblem(const QString& file) {
  // The first test that fails gives the reason. A missing path would also fail the later tests, so
  // absence is asked before them.
  const QFileInfo info(file);
  if (!info.isAbsolute()) return "it is no absolute path";
  if (!info.exists()) return "it is not there";
  if (!info.isFile()) return "it is not a file";
  if (!info.isReadable()) return "it cannot be read";
  return {};
}

bool HandImportToRunningWindow(const QString& file, const QString& dataDirectory) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // The lock's holder may not have its name on the bus yet: up to 5 s.
  for (int attempt = 0; attempt < 25; ++attempt) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(reminders::kWindowService, reminders::kWindowPath,
                                       reminders::kWindowInterface, kOfferImportMethod);
    ask << file << dataDirectory;
    const QDBusReply<bool> taken = bus.call(ask, QDBus::Block, 5000);
    if (taken.isValid()) return taken.value();
    // Just a service name that nobody owns yet is worth another try, 200 ms later. Another error,
    // such as no answer within the 5000 ms, ends the wait, since the window may already have
    // received the request.
    if (taken.error().type() != QDBusError::ServiceUnknown) return false;
    QThread::msleep(200);
  }
  return false;
}

std::string HandOverFailure(const QString& file, const QString& problem,
                            const std::string& dataDirectory) {
  if (!problem.isEmpty()) {
    return file.toStdString() + " cannot be imported: " + problem.toStdString() + ".";
  }
  return cli::OpenOnTheData("Vespria", dataDirectory) +
         ", but that window could not be reached to import " + file.toStdString() +
         ".\n\nUse File, Import... in the open window.";
}
