#pragma once
#include "sync/sync_error.h"

namespace calsync {

// When the window syncs on its own: its follow-up syncs are capped, and a
// failure that trying again alone cannot mend pauses the automatic syncs
// until the account is set again or a sync the user asked for goes through.
class SyncPacing {
 public:
  // At most this many follow-ups (after a change made meanwhile, after
  // conflicts were settled, after deletions were allowed) per sync started
  // by the user or the interval.
  static constexpr int kMaxFollowUps = 3;

  // A sync the user asked for, or the interval's: follow-ups count afresh.
  void Started() { followUps_ = 0; }
  // Whether a follow-up may start now; counts it when it may.
  bool TakeFollowUp();
  // Whether an automatic sync may start: not paused, no conflicts waiting.
  bool MayRunAutomatically(bool conflictsWaiting) const { return !paused_ && !conflictsWaiting; }
  // A sync ended with this failure (None: it went through); deletionsRefused:
  // the user said No to deleting most of a side, which asking again on the
  // interval would only repeat.
  void Ended(ErrorKind failure, bool deletionsRefused = false);
  // A sync could not start; a missing password pauses as a refused one does.
  void NotStarted(bool passwordMissing) { paused_ = paused_ || passwordMissing; }
  // The account was set again: the automatic syncs resume.
  void AccountSet() { paused_ = false; }
  bool Paused() const { return paused_; }

 private:
  int followUps_ = 0;
  bool paused_ = false;
};

// A failure that pauses the automatic syncs: trying again alone would fail
// the same way (and a server may lock an account after many refused
// passwords).
bool PausesAutomaticSyncs(ErrorKind kind);

}  // namespace calsync
