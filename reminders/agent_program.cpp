// vespria-reminders: the reminder agent as a program of its own. It links Qt
// Core and Qt D-Bus only, so the agent that waits all day maps none of the
// window's libraries; `vespria --reminders` hands over to it.
#include "reminders/agent_main.h"

int main(int argc, char** argv) {
  return reminders::RunReminderAgent(argc, argv);
}
