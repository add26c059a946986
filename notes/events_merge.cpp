/*
 * Merges three versions of an events calendar by cutting each into units, the components that
 * share a key, and comparing the units' text. UnitsOf builds them; MergeEvents walks the file's
 * keys, then those found only on this side, and decides which version of each goes into a new
 * calendar. The units point into the input calendars, which must stay alive during the merge,
 * while the result holds clones.
 */
#include "notes/events_merge.h"

#include <map>
#include <optional>
#include <vector>

#include "notes/events_text.h"
#include "notes/revisions.h"

namespace notes {

namespace {

struct Unit {
  std::vector<icalcomponent*> components;  // owned by their calendar
  std::string text;                        // all of them as the file holds them
  std::string summary;
};

struct Units {
  std::map<std::string, Unit> byKey;
  std::vector<std::string> order;  // keys as first met in the file
};

// The prefixes keep a zone and an event of the same name in separate units. A component keyed by
// its text has no other identity: once edited, it looks like one unit removed and another added.
std::string KeyOf(icalcomponent* component, const std::string& text) {
  if (icalcomponent_isa(component) == ICAL_VTIMEZONE_COMPONENT) {
    if (icalproperty* tzid = icalcomponent_get_first_property(component, ICAL_TZID_PROPERTY)) {
      if (const char* name = icalproperty_get_tzid(tzid)) return std::string("TZID:") + name;
    }
  } else if (const char* uid = icalcomponent_get_uid(component); uid && *uid) {
    return std::string("UID:") + uid;
  }
  return "TEXT:" + text;
}

Units UnitsOf(icalcomponent* calendar) {
  Units units;
  if (calendar == nullptr) return units;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    const ical::Buffer buffer(icalcomponent_as_ical_string_r(c));
    const std::string text = buffer ? buffer.get() : "";
    const std::string key = KeyOf(c, text);
    auto [it, added] = units.byKey.try_emplace(key);
    // A key met again, such as that of a changed day after its rule, joins the unit already there,
    // so order lists each key once.
    if (added) units.order.push_back(key);
    it->second.components.push_back(c);
    it->second.text += text;
    if (it->second.summary.empty() && icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) {
      if (const char* summary = icalcomponent_get_summary(c)) it->second.summary = summary;
    }
  }
  return units;
}

const Unit* Find(const Units& units, const std::string& key) {
  const auto it = units.byKey.find(key);
  return it == units.byKey.end() ? nullptr : &it->second;
}

// Null stands for an absent unit: two absent ones are the same, an absent and a present one
// differ. Components in another order count as a change, since their texts are joined in file
// order.
bool Same(const Unit* a, const Unit* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->text == b->text;
}

// The file's version is a newer revision of the note than ours (by their
// own components, those without RECURRENCE-ID).
bool TheirsNewer(const Unit* mine, const Unit* theirs) {
  return mine != nullptr && theirs != nullptr && IsNewerSeries(theirs->components, mine->components);
}

}  // namespace

ical::Component MergeEvents(icalcomponent* mine, icalcomponent* base, icalcomponent* theirs,
                            const EventConflictQuestion& ask, EventsMergeCount& count) {
  const Units mineUnits = UnitsOf(mine);
  const Units baseUnits = UnitsOf(base);
  const Units theirUnits = UnitsOf(theirs);

  // The calendar's own properties (VERSION, PRODID, X-WR-CALNAME...) as the
  // file now has them.
  icalcomponent* head = theirs ? theirs : mine;
  ical::Component merged(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  for (icalproperty* p = icalcomponent_get_first_property(head, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(head, ICAL_ANY_PROPERTY)) {
    icalcomponent_add_property(merged.get(), icalproperty_new_clone(p));
  }

  std::vector<std::string> keys = theirUnits.order;
  for (const std::string& key : mineUnits.order) {
    if (theirUnits.byKey.count(key) == 0) keys.push_back(key);
  }
  for (const std::string& key : keys) {
    const Unit* m = Find(mineUnits, key);
    const Unit* b = Find(baseUnits, key);
    const Unit* t = Find(theirUnits, key);
    const Unit* kept = m;
    // With A in base and here but B in the file, B is kept and taken goes up by one. If the file
    // has no such unit, kept becomes null, which counts as taken too, and the unit is left out
    // below.
    if (Same(m, b)) {
      kept = t;
      if (!Same(t, m)) ++count.taken;
    } else if (Same(t, b) || Same(m, t)) {
      kept = m;
    } else {
      // A unit missing from base but added on both sides with different text also ends here, as
      // does one changed on one side and removed on the other.
      ++count.conflicts;
      EventConflict conflict;
      conflict.uid = key.rfind("UID:", 0) == 0 ? key.substr(4) : std::string();
      conflict.mine = m ? m->summary : "";
      conflict.theirs = t ? t->summary : "";
      conflict.mineRemoved = m == nullptr;
      conflict.theirsRemoved = t == nullptr;
      // With no one to ask, the current revision of the two stays.
      if (ask ? ask(conflict) == EventKeep::Theirs : TheirsNewer(m, t)) {
        kept = t;
        ++count.taken;
      }
    }
    if (kept == nullptr) continue;
    for (icalcomponent* c : kept->components) {
      icalcomponent_add_component(merged.get(), icalcomponent_new_clone(c));
    }
  }
  return merged;
}

}  // namespace notes
