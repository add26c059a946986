#include "diary/button_bar.h"

namespace diary {

namespace {

constexpr int kBarStates = 5;
constexpr int kBarEvents = 7;

constexpr BarState OD = BarState::OpeningDay;
constexpr BarState ODS = BarState::OpeningDaySearching;
constexpr BarState FDS = BarState::FoundDaySearching;
constexpr BarState FDE = BarState::FoundDaySearchEnded;
constexpr BarState RD = BarState::RecalledDay;

// [state][event]: the state after the event. Events in BarEvent's order:
// Opened, Hit, PeriodEnded, ReadFailed, NoBlock, Walked, Recalled.
// An earlier year's day ends the walk among found days: only Origin leads on.
constexpr BarState kNextState[kBarStates][kBarEvents] = {
    /* OpeningDay */ {OD, FDS, OD, ODS, OD, OD, RD},
    /* OpeningDaySearching */ {OD, FDS, OD, ODS, ODS, ODS, RD},
    /* FoundDaySearching */ {OD, FDS, FDE, FDS, FDS, FDS, RD},
    /* FoundDaySearchEnded */ {OD, FDS, FDE, FDS, FDE, FDE, RD},
    /* RecalledDay */ {OD, FDS, RD, RD, RD, RD, RD},
};

struct StateButtons {
  bool search;
  bool again;
  bool origin;
  bool walk;  // "<<" and ">>" as the found days allow
};

// [state]: a new search only from the opening day; Origin and the walk only
// away from it; "Again" while the search has dates left to examine.
constexpr StateButtons kStateButtons[kBarStates] = {
    /* OpeningDay */ {true, false, false, false},
    /* OpeningDaySearching */ {true, true, false, false},
    /* FoundDaySearching */ {false, true, true, true},
    /* FoundDaySearchEnded */ {false, false, true, true},
    /* RecalledDay */ {false, false, true, false},
};

int Index(BarState state) {
  const int index = static_cast<int>(state);
  return index >= 0 && index < kBarStates ? index : 0;
}

}  // namespace

BarState NextBarState(BarState state, BarEvent event) {
  const int column = static_cast<int>(event);
  if (column < 0 || column >= kBarEvents) return state;
  return kNextState[Index(state)][column];
}

BarButtons EnabledButtons(BarState state, const FoundDayList& found) {
  const StateButtons& row = kStateButtons[Index(state)];
  BarButtons buttons;
  buttons.search = row.search;
  buttons.again = row.again;
  buttons.origin = row.origin;
  buttons.nextHit = row.walk && WalkSlot(found, HitWalk::Next) != 0;
  buttons.previousHit = row.walk && WalkSlot(found, HitWalk::Previous) != 0;
  return buttons;
}

int WalkSlot(const FoundDayList& found, HitWalk walk) {
  if (walk == HitWalk::Next) return found.position < found.count ? found.position + 1 : 0;
  return found.position >= 2 ? found.position - 1 : 0;
}

}  // namespace diary
