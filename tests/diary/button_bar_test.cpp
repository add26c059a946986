// The diary window's bar: which of Search, Again, "<<", ">>" and Origin can
// be pressed after each thing that happens, with the found days walked.
#include "diary/button_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace diary;

namespace {

// In the bar's order: Search, Again, "<<", ">>", Origin; '+' for enabled.
std::string Bar(const BarButtons& buttons) {
  std::string bar;
  for (bool enabled :
       {buttons.search, buttons.again, buttons.nextHit, buttons.previousHit, buttons.origin}) {
    bar += enabled ? '+' : '-';
  }
  return bar;
}

// What the user (or the search) does, as the window handles it.
enum class Action { Open, Hit, Ended, ReadFail, NoBlock, Next, Previous };

struct Step {
  Action action;
  const char* bar;  // the bar after it
};

struct BarCase {
  const char* name;
  std::vector<Step> steps;
};

// Plays the steps the way the window does: the found days change first, then
// the bar takes the event.
class BarSequenceTest : public ::testing::TestWithParam<BarCase> {
 protected:
  void Play(Action action) {
    switch (action) {
      case Action::Open:
        ClearFoundDays(found_);
        state_ = NextBarState(state_, BarEvent::Opened);
        break;
      case Action::Hit:
        ++hits_;
        ASSERT_TRUE(AppendFoundDay(found_, calendar::Date{1995, 3, static_cast<int16_t>(hits_)}));
        state_ = NextBarState(state_, BarEvent::Hit);
        break;
      case Action::Ended:
        state_ = NextBarState(state_, BarEvent::PeriodEnded);
        break;
      case Action::ReadFail:
        state_ = NextBarState(state_, BarEvent::ReadFailed);
        break;
      case Action::NoBlock:
        state_ = NextBarState(state_, BarEvent::NoBlock);
        break;
      case Action::Next:
      case Action::Previous: {
        const int slot =
            WalkSlot(found_, action == Action::Next ? HitWalk::Next : HitWalk::Previous);
        ASSERT_NE(slot, 0) << "the button was not enabled";
        found_.position = static_cast<int16_t>(slot);
        state_ = NextBarState(state_, BarEvent::Walked);
        break;
      }
    }
  }

  FoundDayList found_;
  BarState state_ = BarState::OpeningDay;
  int hits_ = 0;
};

TEST_P(BarSequenceTest, EnablesTheseButtonsAfterEachStep) {
  int step = 0;
  for (const Step& s : GetParam().steps) {
    Play(s.action);
    EXPECT_EQ(Bar(EnabledButtons(state_, found_)), s.bar) << "after step " << step;
    ++step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, BarSequenceTest,
    ::testing::Values(
        BarCase{"HitsWalkedEndedAndOrigin",
                {{Action::Open, "+----"},
                 {Action::Hit, "-+--+"},
                 {Action::Hit, "-+-++"},
                 {Action::Previous, "-++-+"},
                 {Action::Next, "-+-++"},
                 {Action::Ended, "---++"},
                 {Action::Previous, "--+-+"},
                 {Action::Next, "---++"},
                 {Action::Open, "+----"}}},
        BarCase{"NothingFound", {{Action::Open, "+----"}, {Action::Ended, "+----"}}},
        // A search may be started anew or gone on with.
        BarCase{"ReadFailureOnTheOpeningDay",
                {{Action::Open, "+----"},
                 {Action::ReadFail, "++---"},
                 {Action::ReadFail, "++---"},
                 {Action::Ended, "+----"}}},
        BarCase{"ReadFailureThenAHit",
                {{Action::Open, "+----"}, {Action::ReadFail, "++---"}, {Action::Hit, "-+--+"}}},
        BarCase{"ReadFailureOnAFoundDay",
                {{Action::Open, "+----"},
                 {Action::Hit, "-+--+"},
                 {Action::Hit, "-+-++"},
                 {Action::Previous, "-++-+"},
                 {Action::ReadFail, "-++-+"},
                 {Action::Hit, "-+-++"}}},
        BarCase{"OriginAfterAReadFailure",
                {{Action::Open, "+----"},
                 {Action::Hit, "-+--+"},
                 {Action::ReadFail, "-+--+"},
                 {Action::Open, "+----"}}},
        BarCase{"NoBlockLeavesTheBar",
                {{Action::Open, "+----"},
                 {Action::NoBlock, "+----"},
                 {Action::ReadFail, "++---"},
                 {Action::NoBlock, "++---"},
                 {Action::Hit, "-+--+"},
                 {Action::NoBlock, "-+--+"},
                 {Action::Ended, "----+"},
                 {Action::NoBlock, "----+"}}},
        // Back two found days, then a hit: it takes the place after the one
        // shown and the later found days are gone.
        BarCase{"HitAfterGoingBack",
                {{Action::Open, "+----"},
                 {Action::Hit, "-+--+"},
                 {Action::Hit, "-+-++"},
                 {Action::Hit, "-+-++"},
                 {Action::Previous, "-++++"},
                 {Action::Previous, "-++-+"},
                 {Action::Hit, "-+-++"},
                 {Action::Previous, "-++-+"}}}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr BarState kAllStates[] = {BarState::OpeningDay, BarState::OpeningDaySearching,
                                   BarState::FoundDaySearching, BarState::FoundDaySearchEnded};

// Whatever the bar showed, these events leave it in one state.
TEST(BarStateTest, OpenedAndHitGoToOneStateFromEveryState) {
  for (BarState state : kAllStates) {
    EXPECT_EQ(NextBarState(state, BarEvent::Opened), BarState::OpeningDay);
    EXPECT_EQ(NextBarState(state, BarEvent::Hit), BarState::FoundDaySearching);
  }
}

// After a read failure "Again" goes on with the next date, wherever the window is.
TEST(BarStateTest, ReadFailureAlwaysLeavesAgainEnabled) {
  FoundDayList found;
  for (BarState state : kAllStates) {
    EXPECT_TRUE(EnabledButtons(NextBarState(state, BarEvent::ReadFailed), found).again);
  }
}

TEST(BarStateTest, NoBlockAndWalkingKeepTheState) {
  for (BarState state : kAllStates) {
    EXPECT_EQ(NextBarState(state, BarEvent::NoBlock), state);
    EXPECT_EQ(NextBarState(state, BarEvent::Walked), state);
  }
}

// An earlier year's day from "On this day" offers Origin alone, from any state.
TEST(BarStateTest, ARecalledDayLeadsOnlyBackToTheOpeningDay) {
  FoundDayList found;
  found.count = 3;
  found.position = 2;
  for (BarState state : kAllStates) {
    const BarState recalled = NextBarState(state, BarEvent::Recalled);
    EXPECT_EQ(recalled, BarState::RecalledDay);
    const BarButtons buttons = EnabledButtons(recalled, found);
    EXPECT_FALSE(buttons.search);
    EXPECT_FALSE(buttons.again);
    EXPECT_FALSE(buttons.nextHit);
    EXPECT_FALSE(buttons.previousHit);
    EXPECT_TRUE(buttons.origin);
  }
  EXPECT_EQ(NextBarState(BarState::RecalledDay, BarEvent::Opened), BarState::OpeningDay);
  EXPECT_EQ(NextBarState(BarState::RecalledDay, BarEvent::Recalled), BarState::RecalledDay);
}

// The opening day offers no walk, whatever the found days hold.
TEST(BarStateTest, NoWalkOnTheOpeningDay) {
  FoundDayList found;
  found.count = 3;
  found.position = 2;
  for (BarState state : {BarState::OpeningDay, BarState::OpeningDaySearching}) {
    const BarButtons buttons = EnabledButtons(state, found);
    EXPECT_FALSE(buttons.nextHit);
    EXPECT_FALSE(buttons.previousHit);
    EXPECT_FALSE(buttons.origin);
    EXPECT_TRUE(buttons.search);
  }
}

struct WalkCase {
  int position;
  int count;
  int next;      // the slot "<<" shows, 0 for none
  int previous;  // the slot ">>" shows, 0 for none
};

class WalkSlotTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkSlotTest, GoesOneSlotEachWayWithinTheFoundDays) {
  const WalkCase& c = GetParam();
  FoundDayList found;
  found.position = static_cast<int16_t>(c.position);
  found.count = static_cast<int16_t>(c.count);
  EXPECT_EQ(WalkSlot(found, HitWalk::Next), c.next);
  EXPECT_EQ(WalkSlot(found, HitWalk::Previous), c.previous);
  const BarButtons buttons = EnabledButtons(BarState::FoundDaySearching, found);
  EXPECT_EQ(buttons.nextHit, c.next != 0);
  EXPECT_EQ(buttons.previousHit, c.previous != 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, WalkSlotTest,
                         ::testing::Values(WalkCase{0, 0, 0, 0}, WalkCase{1, 1, 0, 0},
                                           WalkCase{1, 3, 2, 0}, WalkCase{2, 3, 3, 1},
                                           WalkCase{3, 3, 0, 2}, WalkCase{98, 99, 99, 97},
                                           WalkCase{99, 99, 0, 98}));

}  // namespace
