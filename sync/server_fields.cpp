/*
 * Edits the parsed server calendar in place: each field flagged as changed here is replaced by
 * clones of the local entry's properties, and the whole calendar is then written out as text.
 * ServerItemWithLocalFields owns both parsed calendars until it returns, and the helpers work on
 * plain pointers into them. A new start also rewrites the length and the sequence, and the stamps
 * come last.
 */
#include "sync/server_fields.h"

#include <vector>

#include "exchange/ics_file.h"
#include "ical/owners.h"
#include "sync/local_items.h"

namespace calsync {
namespace {

// The one event or journal entry of a calendar, or null.
icalcomponent* OnlyComponent(icalcomponent* calendar) {
  const std::vector<icalcomponent*> entries = ComponentsOf(calendar);
  return entries.size() == 1 ? entries.front() : nullptr;
}

// The properties are collected before the first is removed, because libical keeps its place for
// the next call inside the component, and a removal in mid-walk would disturb it. Removing only
// detaches a property, so it must be freed as well.
void RemoveAll(icalcomponent* c, icalproperty_kind kind) {
  std::vector<icalproperty*> found;
  for (icalproperty* p = icalcomponent_get_first_property(c, kind); p;
       p = icalcomponent_get_next_property(c, kind)) {
    found.push_back(p);
  }
  for (icalproperty* p : found) {
    icalcomponent_remove_property(c, p);
    icalproperty_free(p);
  }
}

// Every property of kind in from, in place of those in to.
void Take(icalcomponent* to, icalcomponent* from, icalproperty_kind kind) {
  // Where the local item has no such property, the server's still goes: words cleared here are
  // cleared there too.
  RemoveAll(to, kind);
  for (icalproperty* p = icalcomponent_get_first_property(from, kind); p;
       p = icalcomponent_get_next_property(from, kind)) {
    icalcomponent_add_property(to, icalproperty_new_clone(p));
  }
}

void StampNow(icalcomponent* entry) {
  const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
  RemoveAll(entry, ICAL_DTSTAMP_PROPERTY);
  icalcomponent_add_property(entry, icalproperty_new_dtstamp(now));
  if (icalcomponent_get_first_property(entry, ICAL_LASTMODIFIED_PROPERTY) != nullptr) {
    RemoveAll(entry, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(entry, icalproperty_new_lastmodified(now));
  }
}

// A new time is a change others' invitations count (RFC 5545 SEQUENCE).
void NextSequence(icalcomponent* entry) {
  icalproperty* sequence = icalcomponent_get_first_property(entry, ICAL_SEQUENCE_PROPERTY);
  if (sequence != nullptr) icalproperty_set_sequence(sequence, icalproperty_get_sequence(sequence) + 1);
}

void TakeStart(icalcomponent* to, icalcomponent* from) {
  const bool lasts = icalcomponent_get_first_property(to, ICAL_DTEND_PROPERTY) != nullptr ||
                     icalcomponent_get_first_property(to, ICAL_DURATION_PROPERTY) != nullptr;
  // Read before the start is replaced, because with a DTEND the length is the end minus the start.
  // An event from 10:00 to 11:30 moved to 14:00 gets a DURATION of 1 h 30 min, and so ends at
  // 15:30.
  const icaldurationtype length = lasts ? icalcomponent_get_duration(to) : icaldurationtype_null_duration();
  Take(to, from, ICAL_DTSTART_PROPERTY);
  // RFC 5545 allows DTEND or DURATION but not both, and the old DTEND would still name the old
  // time.
  RemoveAll(to, ICAL_DTEND_PROPERTY);
  RemoveAll(to, ICAL_DURATION_PROPERTY);
  if (lasts && !icaldurationtype_is_bad_duration(length) && !icaldurationtype_is_null_duration(length)) {
    icalcomponent_add_property(to, icalproperty_new_duration(length));
  }
  NextSequence(to);
}

}  // namespace

std::string ServerItemWithLocalFields(std::string_view serverText, std::string_view localText,
                                      ChangedHere changed) {
  exchange::ParsedCalendar server = exchange::ParseCalendarText(serverText);
  exchange::ParsedCalendar local = exchange::ParseCalendarText(localText);
  if (!server.ok() || !local.ok() || server.calendars.size() != 1 || local.calendars.size() != 1) return {};
  icalcomponent* to = OnlyComponent(server.calendars.front().get());
  icalcomponent* from = OnlyComponent(local.calendars.front().get());
  if (to == nullptr || from == nullptr || icalcomponent_isa(to) != icalcomponent_isa(from)) return {};
  if (changed.start) TakeStart(to, from);
  if (changed.summary) Take(to, from, ICAL_SUMMARY_PROPERTY);
  if (changed.description) Take(to, from, ICAL_DESCRIPTION_PROPERTY);
  if (changed.start || changed.summary || changed.description) StampNow(to);
  const ical::Buffer text(icalcomponent_as_ical_string_r(server.calendars.front().get()));
  return text ? text.get() : "";
}

}  // namespace calsync
