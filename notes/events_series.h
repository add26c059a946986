#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "notes/events_file.h"

// Whole series as another calendar gives them: a rule's component with its
// changed days, kept in the events file as they came and replaced whole
// when a newer version of them comes.
namespace notes {

// The VEVENTs of uid in the store (the rule's own and its changed days), in
// the file's order; owned by the store.
std::vector<icalcomponent*> SeriesComponents(const EventsStore& store, const std::string& uid);

// The components as text for telling two versions of a series apart: each as
// the file holds it, without DTSTAMP (the time a file was written, not a
// change of the note), in sorted order, so the order they come in does not count.
std::string SeriesText(const std::vector<icalcomponent*>& components);

// Puts many series into a store by UID, at the cost of one look through it:
// an import of thousands of events must not look through the file for each.
// A series is every entry (VEVENT, VTODO, VJOURNAL) of its UID: the import
// brings VEVENTs, a sync whatever the server holds.
class SeriesPut {
 public:
  explicit SeriesPut(EventsStore& store);

  // The entries of uid now, in the file's order.
  const std::vector<icalcomponent*>& Components(const std::string& uid) const;

  // Puts the series in place of the components of uid: those are freed,
  // components are added (of two copies of one UID and occurrence only the
  // current revision, notes/revisions.h), and a clone of each zone whose TZID the store has
  // no VTIMEZONE of yet (one each: a zone already there is kept). Marks the
  // store changed.
  void Put(const std::string& uid, std::vector<ical::Component> components,
           const std::vector<icalcomponent*>& zones);
  // Takes the entries of uid away (the zones stay: others may use them).
  void Remove(const std::string& uid) { Put(uid, {}, {}); }

  // The store's components at every depth, as the file's limit counts them.
  int ComponentCount() const { return count_; }

 private:
  EventsStore& store_;
  std::unordered_map<std::string, std::vector<icalcomponent*>> byUid_;
  int count_ = 0;
};

}  // namespace notes
