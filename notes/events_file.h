#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ical/owners.h"
#include "notes/events_merge.h"
#include "storage/failure.h"
#include "storage/file_stamp.h"

namespace notes {

// Repeating notes and all-day notes live in one iCalendar file of their own
// beside the month files, which cannot hold a rule or a day without a time.
// Any calendar program can read it; an older Vespria passes it by.
inline constexpr std::string_view kEventsFileBareName = "EVENTS.ICS";

// "VESPRDAT/EVENTS.ICS" in the data directory "VESPRDAT".
std::string EventsFileName(const std::string& dataDirectory);

struct OccurrenceCache;  // occurrences.cpp: where each rule was last walked

// The events file as the program holds it.
struct EventsStore {
  ical::Component calendar;  // one VCALENDAR; never null once loaded
  std::string baseText;      // the file as last read or written: the base of a merge
  storage::FileStamp stamp;  // the file as last read or written
  bool unreadable = false;   // the file is there but could not be taken: never saved over
  bool changed = false;      // edits not yet saved
  uint64_t generation = 0;   // counts changes, so cached walks of old rules are not used
  // Listing occurrences is a read of the store; the cache of where each rule
  // was walked to is not part of what it holds.
  mutable std::shared_ptr<OccurrenceCache> cache;

  EventsStore();
  // Marks the calendar edited: to be saved, and its cached walks stale.
  void MarkChanged();
};

struct [[nodiscard]] EventsResult {
  bool ok = true;
  std::string fileName;                     // the file read or written (or that could not be)
  std::optional<storage::Failure> failure;  // a file operation that failed, when one did
  std::string error;                        // for the user, naming the file; empty when ok
  // On a save: the file is still the damaged one the load told about, and
  // was left as it is. Not to be told again.
  bool alreadyTold = false;
  EventsMergeCount merge;  // a save over a file another program changed: what it took in
};

// Reads the events file into the store, remembering it as read. A missing
// file is a calendar without events. A file that cannot be read, is too
// large, holds too many entries or is no iCalendar text leaves the store
// empty and marked unreadable: the result says which file and why, and it
// is never saved over. The month files and the diary do not depend on it.
EventsResult LoadEvents(EventsStore& store, const std::string& dataDirectory);

// Writes the store's calendar atomically (mode 0600), creating the data
// directory when it is missing, when it was changed. When another program
// changed the file since it was read, it is read again and merged by UID
// first (MergeEvents), asking about notes changed on both sides, and the
// store then holds the merged calendar. A file that cannot be read now is
// not written over; the store keeps its changes. A store marked unreadable
// reads the file again: when it can now be taken, the notes added since are
// merged into it and written; while it cannot, nothing is written
// (alreadyTold).
EventsResult SaveEvents(EventsStore& store, const std::string& dataDirectory,
                        const EventConflictQuestion& ask = nullptr);

// True when the file is not what it was when last read or written.
bool EventsFileChanged(const EventsStore& store, const std::string& dataDirectory);

}  // namespace notes
