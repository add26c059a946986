#pragma once
#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include "reminders/rules/notices.h"
#include "resources/app_names.h"

class QDBusServiceWatcher;

namespace reminders {

// True when a notification service runs on bus, or the bus can start one
// for a call (a service file for it is installed).
bool NotificationServiceThere(QDBusConnection bus);

// The desktop's notification service (org.freedesktop.Notifications on the
// session bus): sends notices with one action, "Open", and reports which
// day's notice was opened. Tells when the service comes and goes.
class DesktopNotifier : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr const char* kAppName = id::app::kApplication;
  static constexpr const char* kIcon = id::app::kAppId;
  static constexpr const char* kOpenAction = "default";
  static constexpr const char* kOpenLabel = "Open";

  explicit DesktopNotifier(QDBusConnection bus, QObject* parent = nullptr);

  // A service runs, or the bus can start one for a call.
  bool Available();

  // Sends the notice; its "Open" later comes back as openDay(notice.day).
  void Send(const Notice& notice);

 Q_SIGNALS:
  void serviceAppeared();
  void openDay(const calendar::Date& day);

 private Q_SLOTS:
  void OnActionInvoked(uint id, const QString& action);
  void OnClosed(uint id, uint reason);

 private:
  bool BodyTakesMarkup();

  QDBusConnection bus_;
  QDBusServiceWatcher* watcher_;
  QHash<uint, calendar::Date> sent_;  // the day of each notice still shown, by its id
  int markup_ = -1;         // -1 not asked yet, else whether the body is markup
  int there_ = -1;          // -1 not asked since the service last came or went
};

}  // namespace reminders
