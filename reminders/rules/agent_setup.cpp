/*
 * Derives both agent switches from the settings; reminders off clears both.
 */
#include "reminders/rules/agent_setup.h"

namespace reminders {

AgentSetup AgentSetupOf(bool remindersOn, bool whenClosed, bool programKnown) {
  return {remindersOn && whenClosed, remindersOn && programKnown};
}

}  // namespace reminders
