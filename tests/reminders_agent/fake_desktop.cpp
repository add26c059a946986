/*
 * Stands in on the session bus for the desktop's notification service and for the application's
 * window. Each fake exports its slots under the real path and service name and records the calls
 * that reach it, for a test to compare. Register must succeed before a call can arrive, and
 * Unregister frees the name for the next test.
 */
#include "tests/reminders_agent/fake_desktop.h"

#include <QDBusMessage>

#include "reminders/day_opener.h"

namespace {
constexpr const char* kNotificationsPath = "/org/freedesktop/Notifications";
constexpr const char* kNotifications = "org.freedesktop.Notifications";
}  // namespace

bool FakeNotifications::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The object comes first, so whoever sees the name finds it answering. If another process owns
  // the name, the result is false.
  return bus.registerObject(kNotificationsPath, this, QDBusConnection::ExportAllSlots) &&
         bus.registerService(kNotifications);
}

void FakeNotifications::Unregister() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(kNotifications);
  bus.unregisterObject(kNotificationsPath);
}

// Plays the user's click; the id should be one that Notify returned, which is not checked here.
void FakeNotifications::Click(uint id) {
  QDBusMessage signal =
      QDBusMessage::createSignal(kNotificationsPath, kNotifications, "ActionInvoked");
  signal << id << QString("default");
  QDBusConnection::sessionBus().send(signal);
}

// The parameter types form the D-Bus signature, so the unnamed ones must stay. Each call gets a
// new id, the same in the record and the reply.
uint FakeNotifications::Notify(const QString& app, uint, const QString& icon,
                               const QString& summary, const QString& body,
                               const QStringList& actions, const QVariantMap&, int) {
  calls.push_back(Call{app, icon, summary, body, actions, ++nextId_});
  return nextId_;
}

QStringList FakeNotifications::GetCapabilities() {
  return {"actions", "body"};
}

bool FakeWindow::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.registerObject(reminders::kWindowPath, reminders::kWindowInterface, this,
                           QDBusConnection::ExportAllSlots) &&
         bus.registerService(reminders::kWindowService);
}

void FakeWindow::Unregister() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(reminders::kWindowService);
  bus.unregisterObject(reminders::kWindowPath);
}

// Date and directory are kept as one string, joined by a bar, and the caller is told it worked.
bool FakeWindow::ShowDay(const QString& date, const QString& dataDirectory) {
  shown << date + "|" + dataDirectory;
  return true;
}
