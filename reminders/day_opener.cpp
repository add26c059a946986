/*
 * Brings the calendar window to a day, first by asking a running window over D-Bus and then by
 * starting the window program. A dead bus, a failed or late call and an answer of false all lead
 * to the second way.
 */
#include "reminders/day_opener.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QProcess>

#include "reminders/agent_files.h"

namespace reminders {

QString WindowProgram() {
  const QString named = qEnvironmentVariable("VESPRIA_WINDOW_PROGRAM");
  if (!named.isEmpty()) return named;
  const QFileInfo beside(QCoreApplication::applicationDirPath() + "/" + kWindowProgramName);
  // The bare name leaves the search of PATH to the process start.
  return beside.isExecutable() && beside.isFile() ? beside.filePath()
                                                  : QString(kWindowProgramName);
}

bool OpenDay(QDBusConnection bus, const calendar::Date& day, const QString& dataDirectory) {
  const QString date = QString::fromStdString(calendar::IsoText(day));
  const QString directory = AbsoluteDataDirectory(dataDirectory);
  if (bus.isConnected()) {
    QDBusMessage ask = QDBusMessage::createMethodCall(kWindowService, kWindowPath,
                                                      kWindowInterface, kShowDayMethod);
    ask << date << directory;
    // Holds the caller, and its event loop, for up to five seconds; an error reply or a timeout
    // makes shown invalid.
    const QDBusReply<bool> shown = bus.call(ask, QDBus::Block, 5000);
    if (shown.isValid() && shown.value()) return true;
  }
  // The window's data directory is VESPRDAT under where it starts.
  return QProcess::startDetached(WindowProgram(), {"--day", date},
                                 QFileInfo(directory).absolutePath());
}

}  // namespace reminders
