#include "reminders/agent_start.h"

#include <QFileInfo>
#include <QProcess>

#include "reminders/agent_files.h"
#include "reminders/reminder_settings.h"
#include "storage/data_directory.h"
#include "storage/lock_file.h"

namespace reminders {

bool StartReminderAgentIfNone(const QString& dataDirectory, const QString& program) {
  if (!LoadReminderSettings().enabled) return false;
  {
    // Taken for a moment only to learn whether an agent holds it; an agent
    // that starts meanwhile finds the lock free again, and a second agent
    // started at the same time stops by itself.
    const storage::LockFile probe(storage::PathIn(dataDirectory.toStdString(), kAgentLockName));
    if (!probe.held()) return false;
  }
  const QString directory = AbsoluteDataDirectory(dataDirectory);
  return QProcess::startDetached(program, {"--reminders"}, QFileInfo(directory).absolutePath());
}

}  // namespace reminders
