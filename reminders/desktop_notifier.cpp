/*
 * Sends reminders to the desktop's notification service over D-Bus and turns a click on one back
 * into its day. Send makes an asynchronous Notify call; the id in the reply is stored in sent_
 * with the day, ActionInvoked looks that id up to emit openDay, and NotificationClosed drops it.
 * Whether the service is there and whether it takes markup are cached, and a change of the
 * service's owner clears both answers. Replies and signals need a running event loop.
 */
#include "reminders/desktop_notifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace reminders {

namespace {

constexpr const char* kInterface = "org.freedesktop.Notifications";

// For services that parse the body as markup: "a < b" goes out as "a &lt; b" and shows as typed.
QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

}  // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      bus_(bus),
      watcher_(new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange,
                                       this)) {
  // Another service process may have other abilities, so both caches are cleared, and before the
  // signal, so that a slot calling Available() asks afresh. An empty new owner means the service
  // left.
  connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) {
            markup_ = -1;
            there_ = -1;
            if (!newOwner.isEmpty()) Q_EMIT serviceAppeared();
          });
  // Signals from whichever process owns the service now.
  bus_.connect(QString(), kPath, kInterface, "ActionInvoked", this,
               SLOT(OnActionInvoked(uint, QString)));
  bus_.connect(QString(), kPath, kInterface, "NotificationClosed", this,
               SLOT(OnClosed(uint, uint)));
}

bool NotificationServiceThere(QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  QDBusConnectionInterface* daemon = bus.interface();
  if (!daemon) return false;
  if (daemon->isServiceRegistered(DesktopNotifier::kService)) return true;
  // A service the bus starts on the first call counts as there.
  const QDBusMessage ask = QDBusMessage::createMethodCall(
      "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "ListActivatableNames");
  // Waits at most two seconds; an error or timeout reads as no service.
  const QDBusReply<QStringList> names = bus.call(ask, QDBus::Block, 2000);
  return names.isValid() && names.value().contains(DesktopNotifier::kService);
}

// Asked once, then told by the service watcher when it comes or goes.
bool DesktopNotifier::Available() {
  // A "no" is cached as well and holds until the service's owner changes.
  if (there_ < 0) there_ = NotificationServiceThere(bus_) ? 1 : 0;
  return there_ == 1;
}

bool DesktopNotifier::BodyTakesMarkup() {
  if (markup_ < 0) {
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, "GetCapabilities");
    const QDBusReply<QStringList> capabilities = bus_.call(ask, QDBus::Block, 5000);
    // A failed call also settles on 0, and bodies then go out unescaped.
    markup_ = capabilities.isValid() && capabilities.value().contains("body-markup") ? 1 : 0;
  }
  return markup_ == 1;
}

void DesktopNotifier::Send(const Notice& notice) {
  const QString body = QString::fromUtf8(notice.body);
  QVariantMap hints;
  hints["desktop-entry"] = QString::fromLatin1(id::app::kAppId);
  hints["category"] = QStringLiteral("x-vespria.reminder");
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
  // The argument types must match Notify's signature, hence the explicit uint and int. The id 0
  // replaces no earlier notification, and -1 leaves the expiry time to the service.
  call << QString(kAppName) << uint(0) << QString(kIcon) << QString::fromUtf8(notice.summary)
       << (BodyTakesMarkup() ? Escaped(body) : body)
       << QStringList{kOpenAction, kOpenLabel} << hints << int(-1);
  auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  // Copied because the reply arrives after Send has returned, when the caller's notice may be
  // gone.
  const calendar::Date day = notice.day;
  connect(pending, &QDBusPendingCallWatcher::finished, this,
          [this, day](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<uint> reply = *finished;
            if (reply.isValid()) {
              sent_.insert(reply.value(), day);
            } else {
              qWarning("vespria: the notification service refused a reminder: %s",
                       qPrintable(reply.error().message()));
            }
            finished->deleteLater();
          });
}

void DesktopNotifier::OnActionInvoked(uint id, const QString& action) {
  const auto found = sent_.constFind(id);
  if (found == sent_.constEnd()) return;  // another program's notification
  if (action == kOpenAction) Q_EMIT openDay(found.value());
}

void DesktopNotifier::OnClosed(uint id, uint) {
  // The signal also comes for other programs' notifications; removing an unknown id does nothing.
  sent_.remove(id);
}

}  // namespace reminders
