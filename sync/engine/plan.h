#pragma once
#include "sync/engine/round.h"

// The second step of a sync: every item decided by the pure rule table
// (Decide), before anything is written.
namespace calsync::engine {

// Where one item stands on each side against the state, and whether the
// two texts say the same.
ItemFacts FactsOf(const Round& round, const LocalSide& local, const std::string& uid);

// One task per UID on either side or in the state, in UID order; diary days
// kept here, what the server holds for others alone and items whose server
// side is unknown this time are not decided. In a rebuild, items are then
// matched by content (MatchRebuiltByContent); copies here of what the
// calendar does not show are released (ReleaseHiddenCopies).
void PlanActions(Round& round, const LocalSide& local);

// A state being rebuilt knows no UID of what came from elsewhere: an item
// here under a UID of its own that the local side holds the same as an item
// of the server's (a note's day, time and text) is that item. It is not sent
// again: the server's is put here, where it takes the place of its double.
void MatchRebuiltByContent(Round& round, const LocalSide& local);

// A copy here of what the server holds and the calendar does not show is
// removed here (the server keeps it): then nothing done with the events
// file can delete it there.
void ReleaseHiddenCopies(Round& round);

// Whether the tasks delete most of what a side still holds of what the last
// sync shared (DeletesMostOf), deletions on the server looked at first.
// Tripped when the options do not allow it: then nothing at all is carried
// out.
DeletionGuard CheckDeletions(const Round& round);

}  // namespace calsync::engine
