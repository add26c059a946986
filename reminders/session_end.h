#pragma once
#include <QDBusConnection>
#include <QObject>

namespace reminders {

// Tells when the connection to the session bus is lost: the bus goes away
// with the login session, and the agent's run ends with it.
class SessionEnd : public QObject {
  Q_OBJECT
 public:
  explicit SessionEnd(QDBusConnection bus, QObject* parent = nullptr);

 Q_SIGNALS:
  void ended();

 private Q_SLOTS:
  void OnDisconnected();
};

}  // namespace reminders
