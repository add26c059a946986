// The reminder agent's entry.
//
// Who announces a note, exactly once: only the agent delivers reminders; the
// window never sends a notification. The window starts the agent (its own
// program with --reminders, detached) when reminders are on and no agent
// holds the agent's lock; the login starts it through the autostart entry.
// At most one agent runs per data directory (its own lock file there, never
// the window's), and what it delivered is kept in a state file written before
// each notification goes out, so neither a second agent nor a restart
// announces a note twice.
#include "reminders/agent_main.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <optional>

#include "reminders/agent_files.h"
#include "reminders/day_opener.h"
#include "reminders/desktop_notifier.h"
#include "reminders/reminder_agent.h"
#include "reminders/session_end.h"
#include "reminders/wall_clock_alarm.h"
#include "resources/app_names.h"
#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/lock_file.h"

namespace reminders {

namespace {

// Test seam: VESPRIA_REMINDER_MAX_SLEEP_MS caps the agent's sleep. A clock
// faked inside the process (libfaketime in the end-to-end test) jumps
// without the kernel knowing, so no clock-set wake would come.
std::optional<qint64> LongestSleepFromEnvironment() {
  bool number = false;
  const qint64 ms = qEnvironmentVariable("VESPRIA_REMINDER_MAX_SLEEP_MS").toLongLong(&number);
  if (!number || ms <= 0) return std::nullopt;
  return ms;
}

}  // namespace

int RunReminderAgent(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setOrganizationName(id::app::kOrganisation);
  QCoreApplication::setApplicationName(id::app::kApplication);
  const QString dataDirectory = QString::fromUtf8(storage::kDefaultDataDirectory);
  if (!LoadReminderSettings().enabled) {
    std::fputs("vespria: reminders are turned off\n", stderr);
    return 0;
  }
  // The agent's own lock; the directory is made as the window makes it.
  if (!storage::EnsureDirectory(storage::kDefaultDataDirectory).ok()) {
    std::fprintf(stderr, "vespria: cannot make the data directory %s\n",
                 qPrintable(AbsoluteDataDirectory(dataDirectory)));
    return 1;
  }
  const storage::LockFile lock(storage::PathIn(storage::kDefaultDataDirectory, kAgentLockName));
  if (!lock.held()) {
    if (lock.state() == storage::LockFile::State::Taken) {
      std::fprintf(stderr, "vespria: the reminder agent for %s runs already\n",
                   qPrintable(AbsoluteDataDirectory(dataDirectory)));
      return 0;
    }
    std::fprintf(stderr, "vespria: cannot take the reminder agent's lock in %s\n",
                 qPrintable(AbsoluteDataDirectory(dataDirectory)));
    return 1;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fputs("vespria: no session bus; reminders wait for a notification service\n", stderr);
  }
  DesktopNotifier notifier(bus);
  WallClockAlarm alarm;
  ReminderAgent agent(dataDirectory, DeliveredStatePath(dataDirectory), notifier, alarm);
  agent.SetLongestSleep(LongestSleepFromEnvironment());
  QObject::connect(&agent, &ReminderAgent::turnedOff, &application, [] {
    std::fputs("vespria: reminders are turned off\n", stderr);
    QCoreApplication::quit();
  });
  QObject::connect(&notifier, &DesktopNotifier::openDay, &application,
                   [bus, dataDirectory](const calendar::Date& day) {
                     if (!OpenDay(bus, day, dataDirectory)) {
                       std::fputs("vespria: cannot start the calendar window\n", stderr);
                     }
                   });
  SessionEnd sessionEnd(bus);
  QObject::connect(&sessionEnd, &SessionEnd::ended, &application, [] {
    std::fputs("vespria: the session bus is gone; the reminder agent stops\n", stderr);
    QCoreApplication::quit();
  });
  agent.Start();
  return QCoreApplication::exec();
}

}  // namespace reminders
