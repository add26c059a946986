#pragma once
#include <QString>

// Where the agent keeps its files, apart from the data directory's notes.
namespace reminders {

// The programs: the window (`vespria`, which hands `--reminders` over) and
// the agent, installed beside it.
inline constexpr const char* kWindowProgramName = "vespria";
inline constexpr const char* kAgentProgramName = "vespria-reminders";

// The agent's own lock inside the data directory; never the window's.
inline constexpr const char* kAgentLockName = ".vespria-reminders.lock";

// The absolute data directory (the agent and the window may be started from
// different places; the path is what tells two data directories apart).
QString AbsoluteDataDirectory(const QString& dataDirectory);

// "$XDG_STATE_HOME/vespria/delivered-<hash>.txt" ("~/.local/state" when
// XDG_STATE_HOME is unset): what was delivered for this data directory.
QString DeliveredStatePath(const QString& dataDirectory);

// "$XDG_CONFIG_HOME/autostart/org.vespria.Vespria-reminders.desktop".
QString AutostartEntryPath();

// Writes (atomically) or removes the autostart entry that starts
// `program --reminders` at login, in workingDirectory (where the data
// directory lies). False when it could not be done.
bool WriteAutostartEntry(const QString& program, const QString& workingDirectory);
bool RemoveAutostartEntry();

}  // namespace reminders
