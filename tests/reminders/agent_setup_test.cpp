/*
 * Runs AgentSetupOf through the eight combinations of its three flags: atLogin needs on and
 * whenClosed, whatever programKnown says, and startNow needs on and programKnown, whatever
 * whenClosed says.
 */
#include "reminders/rules/agent_setup.h"

#include <gtest/gtest.h>

namespace {

struct SetupCase {
  bool on, whenClosed, programKnown;
  bool atLogin, startNow;
};

TEST(AgentSetupTest, AtLoginWhenOnAndWantedClosedAndNowWhenOn) {
  const SetupCase cases[] = {
      {true, true, true, true, true},       {true, true, false, true, false},
      {true, false, true, false, true},     {true, false, false, false, false},
      {false, true, true, false, false},    {false, true, false, false, false},
      {false, false, true, false, false},   {false, false, false, false, false},
  };
  for (const SetupCase& c : cases) {
    const reminders::AgentSetup setup =
        reminders::AgentSetupOf(c.on, c.whenClosed, c.programKnown);
    // A failure prints the flags as digits: 101 means on, not whenClosed, programKnown.
    EXPECT_EQ(setup.atLogin, c.atLogin) << c.on << c.whenClosed << c.programKnown;
    EXPECT_EQ(setup.startNow, c.startNow) << c.on << c.whenClosed << c.programKnown;
  }
}

}  // namespace
