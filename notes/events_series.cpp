/*
 * Finds, compares and replaces the components that share a UID in the events calendar. SeriesPut
 * walks the calendar once when it is built, and from then on Put keeps its index and its component
 * count in step with each change. The index holds bare pointers into the calendar, so while a
 * SeriesPut is in use its entries must not be removed or freed by other code.
 */
#include "notes/events_series.h"

#include <algorithm>

#include "notes/events_text.h"
#include "notes/revisions.h"

namespace notes {

namespace {

// Components returns a reference, so its answer for an unknown UID must outlive the call. A caller
// holding this list does not see what a later Put adds.
const std::vector<icalcomponent*> kNone;

bool IsItemComponent(icalcomponent* component) {
  const icalcomponent_kind kind = icalcomponent_isa(component);
  return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT ||
         kind == ICAL_VJOURNAL_COMPONENT;
}

std::string UidOf(icalcomponent* component) {
  const char* uid = icalcomponent_get_uid(component);
  return uid ? uid : "";
}

}  // namespace

std::vector<icalcomponent*> SeriesComponents(const EventsStore& store, const std::string& uid) {
  std::vector<icalcomponent*> found;
  icalcomponent* calendar = store.calendar.get();
  if (calendar == nullptr) return found;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* own = icalcomponent_get_uid(c);
    if (own && uid == own) found.push_back(c);
  }
  return found;
}

std::string SeriesText(const std::vector<icalcomponent*>& components) {
  std::vector<std::string> texts;
  for (icalcomponent* component : components) {
    const ical::Component copy(icalcomponent_new_clone(component));
    // Works on the clone, so the store keeps its DTSTAMP. The first one is asked for anew each
    // time because the one just found has been freed.
    while (icalproperty* p = icalcomponent_get_first_property(copy.get(), ICAL_DTSTAMP_PROPERTY)) {
      icalcomponent_remove_property(copy.get(), p);
      icalproperty_free(p);
    }
    texts.push_back(EventsText(copy.get()));
  }
  std::sort(texts.begin(), texts.end());
  std::string text;
  for (const std::string& one : texts) text += one;
  return text;
}

SeriesPut::SeriesPut(EventsStore& store) : store_(store) {
  icalcomponent* calendar = store.calendar.get();
  count_ = CountComponents(calendar);
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    if (!IsItemComponent(c)) continue;
    if (const std::string uid = UidOf(c); !uid.empty()) byUid_[uid].push_back(c);
  }
}

const std::vector<icalcomponent*>& SeriesPut::Components(const std::string& uid) const {
  const auto found = byUid_.find(uid);
  return found == byUid_.end() ? kNone : found->second;
}

void SeriesPut::Put(const std::string& uid, std::vector<ical::Component> components,
                    const std::vector<icalcomponent*>& zones) {
  icalcomponent* calendar = store_.calendar.get();
  // This is the same list Components hands out: a reference a caller got from there changes with
  // this call.
  std::vector<icalcomponent*>& there = byUid_[uid];
  for (icalcomponent* old : there) {
    count_ -= CountComponents(old);
    // Removing only unlinks the component from the calendar; freeing it is a separate step, and
    // counting it has to come before both.
    icalcomponent_remove_component(calendar, old);
    icalcomponent_free(old);
  }
  there.clear();
  for (icalcomponent* zone : zones) {
    icalproperty* tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
    const char* name = tzid ? icalproperty_get_tzid(tzid) : nullptr;
    // The calendar keeps its zones sorted by TZID: no look through the file.
    if (name == nullptr || icalcomponent_get_timezone(calendar, name) != nullptr) continue;
    icalcomponent* copy = icalcomponent_new_clone(zone);
    count_ += CountComponents(copy);
    icalcomponent_add_component(calendar, copy);
  }
  // The bare pointers are taken before the loop because release empties the owners one by one,
  // while IsLeftOutRevision is given the whole list at every step. The components stay alive
  // meanwhile, in the calendar or in their owner.
  std::vector<icalcomponent*> given;
  for (const ical::Component& component : components) given.push_back(component.get());
  for (std::size_t i = 0; i < components.size(); ++i) {
    ical::Component& component = components[i];
    if (IsLeftOutRevision(given, i)) continue;  // freed with components
    count_ += CountComponents(component.get());
    // Counting and indexing come before release, after which get would return null.
    there.push_back(component.get());
    icalcomponent_add_component(calendar, component.release());
  }
  store_.MarkChanged();
}

}  // namespace notes
