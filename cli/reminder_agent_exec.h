#pragma once
#include <string>

namespace cli {

// `vespria --reminders` hands over to the agent's own program,
// vespria-reminders, which loads no window libraries.

// The agent program: the one in the directory of selfPath (the running
// vespria) when it is there and runnable, else the first on searchPath (a
// PATH value; an empty entry is the current directory). Empty when none is.
std::string FindReminderAgent(const std::string& selfPath, const std::string& searchPath);

// Replaces this process with the agent program, passing on the arguments
// other than --reminders. Returns only when that failed, after saying why on
// standard error: exit status 1.
int ExecReminderAgent(int argc, char** argv);

}  // namespace cli
