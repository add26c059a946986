#pragma once
#include "diary/found_days.h"

namespace diary {

// Where the diary window's bar stands: which day is shown, and whether
// "Again" has a search to go on with. Outlives the window with its found days.
enum class BarState {
  OpeningDay,           // the opening day; no search to go on with
  OpeningDaySearching,  // the opening day; a search stopped at a day it could not read
  FoundDaySearching,    // a found day; the search may go on
  FoundDaySearchEnded,  // a found day; the search's period is used up
  RecalledDay,          // an earlier year's day from "On this day"; Origin goes back
};

// What changes the bar.
enum class BarEvent {
  Opened,       // the window opened, or Origin went back to the opening day
  Hit,          // a search showed a day it found
  PeriodEnded,  // a search ended without (another) hit
  ReadFailed,   // a search stopped at a day it could not read; "Again" goes on after it
  NoBlock,      // a search had no block to read into; the bar stays as it is
  Walked,       // "<<" or ">>" showed another found day
  Recalled,     // a line of "On this day" showed that earlier year's day
};

// The state the bar is in after event.
BarState NextBarState(BarState state, BarEvent event);

// The bar's buttons that can be pressed.
struct BarButtons {
  bool search = false;
  bool again = false;
  bool nextHit = false;      // "<<": the day found after the one shown
  bool previousHit = false;  // ">>": the day found before it
  bool origin = false;
};

// The enabled buttons in state. While a found day is shown, "<<" and ">>"
// follow the found days: each is enabled exactly when WalkSlot has a day for it.
BarButtons EnabledButtons(BarState state, const FoundDayList& found);

enum class HitWalk {
  Next,      // "<<": the day found after the one shown
  Previous,  // ">>": the day found before it
};

// The slot a walk shows from the found days' position: [1, count], or 0 when
// there is none that way. ">>" never goes back to the opening day (slot 0).
int WalkSlot(const FoundDayList& found, HitWalk walk);

}  // namespace diary
