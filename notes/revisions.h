#pragma once
#include "ical/owners.h"
#include <cstddef>
#include <cstdint>
#include <vector>

// Which of two copies of one component (the same UID and RECURRENCE-ID, or
// none) is the current revision: the one with the higher SEQUENCE, then the
// later change (RFC 5545, 3.8.7.4). Every place where two copies meet (an
// import, a second import, a merge of the events file, the sync) asks here.
namespace notes {

struct Revision {
  int sequence = 0;            // SEQUENCE; 0 when not given
  std::int64_t changedAt = 0;  // seconds since 1970 (UTC): the later of DTSTAMP and LAST-MODIFIED; 0 when neither
};

enum class RevisionOrder { Older, Tied, Newer };

// How a stands to b.
RevisionOrder CompareRevisions(const Revision& a, const Revision& b);

// The component's SEQUENCE, DTSTAMP and LAST-MODIFIED.
Revision RevisionOf(icalcomponent* component);

// Whether another of components with the same kind, UID and RECURRENCE-ID
// as components[index] is a newer revision, or a tied one before it.
bool IsLeftOutRevision(const std::vector<icalcomponent*>& components, std::size_t index);

// Whether the series a (the components of one UID: its own one, without
// RECURRENCE-ID, and its changed days) is a newer revision than b, by their
// own components; false when either has none.
bool IsNewerSeries(const std::vector<icalcomponent*>& a, const std::vector<icalcomponent*>& b);

}  // namespace notes
