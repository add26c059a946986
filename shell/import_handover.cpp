#include "shell/import_handover.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QThread>

#include "reminders/day_opener.h"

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
    if (taken.error().type() != QDBusError::ServiceUnknown) return false;
    QThread::msleep(200);
  }
  return false;
}
