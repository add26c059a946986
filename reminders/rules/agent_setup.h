#pragma once

namespace reminders {

// What the saved reminder settings ask of the agent.
struct AgentSetup {
  bool atLogin = false;   // the autostart entry is there (written), else removed
  bool startNow = false;  // an agent starts now unless one runs already
};

// remindersOn and whenClosed as the Reminders dialog saved them; programKnown
// when the program to start is known (the window knows its own path). At
// login only when reminders are on and wanted while Vespria is closed; now
// whenever they are on. An agent that runs reads new settings itself, and
// stops when they are off.
AgentSetup AgentSetupOf(bool remindersOn, bool whenClosed, bool programKnown);

}  // namespace reminders
