#pragma once
#include <QObject>
#include <QString>

class TCalWindow;

// The running window on the session bus: a reminder's "Open" asks it to show
// a day (reminders/day_opener.h), and a second start with a calendar file
// hands it the file to import (shell/import_handover.h). Registered for the
// run of the window when a session bus is there; without one, "Open" starts a
// new window instead, and a second start says the window is open.
class WindowDayService : public QObject {
  Q_OBJECT
 public:
  WindowDayService(TCalWindow& window, QString dataDirectory);
  ~WindowDayService() override;

  // Claims the window's name and object on the session bus; false when the
  // bus is missing or another window holds the name.
  bool Register();

 public Q_SLOTS:
  // True when this window shows dataDirectory and went to date (YYYY-MM-DD).
  bool ShowDay(const QString& date, const QString& dataDirectory);
  // True when this window shows dataDirectory and file is an absolute path to
  // a readable regular file: the window then offers its import (the preview)
  // once this call has returned. The caller is anyone on the session bus.
  bool OfferImport(const QString& file, const QString& dataDirectory);

 private:
  TCalWindow& window_;
  QString dataDirectory_;  // absolute
  bool registered_ = false;
};
