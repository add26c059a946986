#pragma once

namespace reminders {

// `vespria --reminders`: the reminder agent, without a window. Needs no
// display; returns the exit status.
int RunReminderAgent(int argc, char** argv);

}  // namespace reminders
