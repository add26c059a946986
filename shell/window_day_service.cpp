#include "shell/window_day_service.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

#include "reminders/agent_files.h"
#include "reminders/day_opener.h"
#include "shell/cal_window.h"
#include "shell/import_handover.h"

WindowDayService::WindowDayService(TCalWindow& window, QString dataDirectory)
    : window_(window), dataDirectory_(reminders::AbsoluteDataDirectory(dataDirectory)) {}

WindowDayService::~WindowDayService() {
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterObject(reminders::kWindowPath);
  bus.unregisterService(reminders::kWindowService);
}

bool WindowDayService::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  if (!bus.registerObject(reminders::kWindowPath, reminders::kWindowInterface, this,
                         QDBusConnection::ExportAllSlots)) {
    return false;
  }
  // A window on another data directory may hold the name: "Open" then starts
  // a window of its own for the reminder's data directory.
  if (!bus.registerService(reminders::kWindowService)) {
    bus.unregisterObject(reminders::kWindowPath);
    return false;
  }
  registered_ = true;
  return true;
}

bool WindowDayService::ShowDay(const QString& date, const QString& dataDirectory) {
  if (reminders::AbsoluteDataDirectory(dataDirectory) != dataDirectory_) return false;
  return window_.ShowDate(date);
}

bool WindowDayService::OfferImport(const QString& file, const QString& dataDirectory) {
  if (reminders::AbsoluteDataDirectory(dataDirectory) != dataDirectory_) return false;
  if (!CalendarFileProblem(file).isEmpty()) return false;
  // The preview is modal: the caller has its answer before it opens.
  QTimer::singleShot(0, &window_, [window = &window_, file] { window->OfferImport(file); });
  return true;
}
