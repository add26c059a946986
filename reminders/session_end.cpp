#include "reminders/session_end.h"

namespace reminders {

// The bus library delivers the loss of the connection as a signal of its
// own, from no sender, on a path and interface no remote peer may use.
SessionEnd::SessionEnd(QDBusConnection bus, QObject* parent) : QObject(parent) {
  bus.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local",
              "Disconnected", this, SLOT(OnDisconnected()));
}

void SessionEnd::OnDisconnected() {
  Q_EMIT ended();
}

}  // namespace reminders
