#pragma once
#include <functional>
#include <string>

#include "ical/owners.h"

namespace notes {

// One repeating or all-day note (all components of one UID: the rule and
// its changed days) changed both here and in the file since it was read.
struct EventConflict {
  std::string uid;
  std::string mine;    // its summary here; empty when removed here
  std::string theirs;  // its summary in the file; empty when removed there
  bool mineRemoved = false;
  bool theirsRemoved = false;
};

enum class EventKeep { Mine, Theirs };

// Asked once per note changed on both sides; the version not kept is gone.
using EventConflictQuestion = std::function<EventKeep(const EventConflict&)>;

struct EventsMergeCount {
  int taken = 0;      // notes that took the file's version (or its removal)
  int conflicts = 0;  // notes that were asked about
};

// Three-way merge of the events calendar, unit by unit: the components of
// one UID (a zone by its TZID; a component without either by its text).
// base is the file as last read, theirs the file now. A unit this side did
// not change takes the file's version; one the other side did not change
// keeps ours; one changed alike stays; one changed otherwise is asked about
// (without a question: the file's when it is the newer revision, see
// notes/revisions.h, else ours). Returns the merged calendar, with
// theirs' calendar properties when the file has any.
ical::Component MergeEvents(icalcomponent* mine, icalcomponent* base, icalcomponent* theirs,
                            const EventConflictQuestion& ask, EventsMergeCount& count);

}  // namespace notes
