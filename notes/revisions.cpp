/*
 * Decides which of several copies of a calendar component is the current one. Each copy is reduced
 * to a Revision, a sequence number and a moment, and CompareRevisions ranks the two.
 * IsLeftOutRevision applies this within one list, IsNewerSeries between two whole series.
 */
#include "notes/revisions.h"

#include <algorithm>
#include <cstring>

namespace notes {

namespace {

// The property's time in UTC seconds, a time without a zone read as UTC. Missing or invalid times
// give 0, so they lose to a real date after 1970.
std::int64_t MomentOf(icalcomponent* component, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(component, kind);
  if (p == nullptr) return 0;
  const icaltimetype time = icalproperty_get_datetime_with_component(p, component);
  if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return 0;
  return static_cast<std::int64_t>(
      icaltime_as_timet_with_zone(time, time.zone ? time.zone : icaltimezone_get_utc_timezone()));
}

// Components without a UID match nothing, not even each other, so they are never left out as
// copies.
bool SameIdentity(icalcomponent* a, icalcomponent* b) {
  if (icalcomponent_isa(a) != icalcomponent_isa(b)) return false;
  const char* uidA = icalcomponent_get_uid(a);
  const char* uidB = icalcomponent_get_uid(b);
  if (uidA == nullptr || uidB == nullptr || *uidA == '\0' || std::strcmp(uidA, uidB) != 0) {
    return false;
  }
  icalproperty* idA = icalcomponent_get_first_property(a, ICAL_RECURRENCEID_PROPERTY);
  icalproperty* idB = icalcomponent_get_first_property(b, ICAL_RECURRENCEID_PROPERTY);
  // True only when both are null: a series and one of its changed days are different components.
  if (idA == nullptr || idB == nullptr) return idA == idB;
  return icaltime_compare(icalcomponent_get_recurrenceid(a), icalcomponent_get_recurrenceid(b)) == 0;
}

}  // namespace

// The moment counts only between equal sequences: sequence 2 changed in 2020 is newer than
// sequence 1 changed in 2025.
RevisionOrder CompareRevisions(const Revision& a, const Revision& b) {
  if (a.sequence != b.sequence) {
    return a.sequence > b.sequence ? RevisionOrder::Newer : RevisionOrder::Older;
  }
  if (a.changedAt != b.changedAt) {
    return a.changedAt > b.changedAt ? RevisionOrder::Newer : RevisionOrder::Older;
  }
  return RevisionOrder::Tied;
}

Revision RevisionOf(icalcomponent* component) {
  Revision revision;
  if (icalcomponent_get_first_property(component, ICAL_SEQUENCE_PROPERTY) != nullptr) {
    revision.sequence = icalcomponent_get_sequence(component);
  }
  revision.changedAt = std::max(MomentOf(component, ICAL_DTSTAMP_PROPERTY),
                                MomentOf(component, ICAL_LASTMODIFIED_PROPERTY));
  return revision;
}

bool IsLeftOutRevision(const std::vector<icalcomponent*>& components, std::size_t index) {
  icalcomponent* component = components.at(index);
  const Revision own = RevisionOf(component);
  for (std::size_t other = 0; other < components.size(); ++other) {
    if (other == index || !SameIdentity(components[other], component)) continue;
    const RevisionOrder order = CompareRevisions(RevisionOf(components[other]), own);
    // Of tied copies the first stays, so exactly one is kept. With sequences 1, 2, 2 the first and
    // the third are left out.
    if (order == RevisionOrder::Newer || (order == RevisionOrder::Tied && other < index)) {
      return true;
    }
  }
  return false;
}

namespace {

icalcomponent* OwnComponent(const std::vector<icalcomponent*>& components) {
  for (icalcomponent* c : components) {
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) == nullptr) return c;
  }
  return nullptr;
}

}  // namespace

// A tie is false in both directions, so false does not mean that b is newer. Later edits to
// changed days alone do not count.
bool IsNewerSeries(const std::vector<icalcomponent*>& a, const std::vector<icalcomponent*>& b) {
  icalcomponent* ownA = OwnComponent(a);
  icalcomponent* ownB = OwnComponent(b);
  return ownA != nullptr && ownB != nullptr &&
         CompareRevisions(RevisionOf(ownA), RevisionOf(ownB)) == RevisionOrder::Newer;
}

}  // namespace notes
