#pragma once
#include <string>

#include "sync/sync_engine.h"

// Who started a sync: the user (Sync now) or the window (at start, on the
// interval, again after conflicts were settled).
enum class SyncTrigger { Asked, Automatic };

// What the window tells of a sync's end.
struct SyncTelling {
  std::string status;  // the status line, always
  std::string box;     // a message box's text; empty for none
};

// The window's rule for telling a sync's end: the status line always; a box
// for a failure a person can act on, and for any failure of a sync the
// user asked for. A failure is boxed once while it lasts: the automatic
// interval meeting the same one again only updates the status line, never
// a loop of boxes. A sync that succeeds ends the failure. Items a sync left
// alone (with why) are boxed by the same rule.
class SyncTeller {
 public:
  // calendar: the calendar's address as shown; time: "9:30 AM";
  // datesLeftOut: the notes and days on a day other calendars lack, which
  // the sync left out (told as the export tells them, by the same rule as
  // the items left alone).
  SyncTelling Tell(const calsync::SyncReport& report, SyncTrigger trigger,
                   const std::string& calendar, const std::string& time, int datesLeftOut = 0);
  // A sync that could not start (no password, the notes not saved, ...),
  // told by the same rule.
  SyncTelling TellNotStarted(const std::string& why, SyncTrigger trigger, const std::string& time);
  // Forgets what was told: the account was set again.
  void Reset() {
    told_.clear();
    toldProblems_.clear();
    toldLeftOut_.clear();
  }

 private:
  SyncTelling Failure(const std::string& cause, const std::string& status, const std::string& box,
                      bool actionable, SyncTrigger trigger);
  std::string told_;          // the failure boxed last, while it lasts
  std::string toldProblems_;  // the items left alone, boxed last
  std::string toldLeftOut_;   // the dates left out, boxed last
};

inline constexpr const char* kSyncCaption = "Sync";
inline constexpr const char* kSyncingStatus = "Syncing\u2026";
