#include "shell/reminder_agent_start.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include "reminders/agent_files.h"
#include "reminders/reminder_settings.h"

bool StartReminderAgentIfNone(const QString& dataDirectory, const QString& program) {
  if (!reminders::LoadReminderSettings().enabled) return false;
  {
    // Taken for a moment only to learn whether an agent holds it; an agent
    // that starts meanwhile finds the lock free again, and a second agent
    // started at the same time stops by itself.
    QLockFile probe(QDir(dataDirectory).filePath(reminders::kAgentLockName));
    if (!probe.tryLock(0)) return false;
  }
  const QString directory = reminders::AbsoluteDataDirectory(dataDirectory);
  return QProcess::startDetached(program, {"--reminders"}, QFileInfo(directory).absolutePath());
}
