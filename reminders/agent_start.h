#pragma once
#include <QString>

namespace reminders {

// Starts the reminder agent (this program with --reminders, detached, in the
// directory that holds the data directory) when reminders are on and no agent
// holds the agent's lock for dataDirectory. True when one was started.
// The agent alone delivers reminders; the window only sees that one runs.
bool StartReminderAgentIfNone(const QString& dataDirectory, const QString& program);

}  // namespace reminders
