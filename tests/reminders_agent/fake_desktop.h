#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// A notification service as a desktop has one, on the test's private bus:
// remembers every Notify call and can click a notification's action.
class FakeNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Call {
    QString app, icon, summary, body;
    QStringList actions;
    uint id;
  };

  bool Register();
  void Unregister();
  // What a click on the notification's default action sends.
  void Click(uint id);

  std::vector<Call> calls;

 public Q_SLOTS:
  uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints,
              int timeout);
  QStringList GetCapabilities();

 private:
  uint nextId_ = 0;
};

// The calendar window as the agent sees it on the bus.
class FakeWindow : public QObject {
  Q_OBJECT
 public:
  bool Register();
  void Unregister();

  QStringList shown;  // "date|directory" of each ShowDay

 public Q_SLOTS:
  bool ShowDay(const QString& date, const QString& dataDirectory);
};
