/*
 * Puts and removes whole series in a calendar that mixes events, tasks, journal entries and time
 * zones. Small builders make the calendar text, libical parses it, and the store is then listed
 * component by component in its own order. One SeriesPut serves the put, the lookups between and
 * the removal, so its view must keep up with its own changes.
 */
#include "notes/events_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ical::Component;

// libical returns null for text it can't parse, so callers check the component before using it.
Component Parsed(const std::string& text) {
  return Component(icalparser_parse_string(text.c_str()));
}

std::string Zone(const std::string& tzid) {
  return "BEGIN:VTIMEZONE\r\nTZID:" + tzid +
         "\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
         "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
}

std::string Entry(const char* kind, const std::string& uid, const std::string& summary) {
  return std::string("BEGIN:") + kind + "\r\nUID:" + uid +
         "\r\nDTSTAMP:20261201T120000Z\r\nSUMMARY:" + summary + "\r\nEND:" + kind + "\r\n";
}

std::string Calendar(const std::string& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// What the store holds, one "KIND uid summary" or "VTIMEZONE tzid" a component.
std::vector<std::string> Held(const notes::EventsStore& store) {
  std::vector<std::string> held;
  icalcomponent* calendar = store.calendar.get();
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    const std::string kind = icalcomponent_kind_to_string(icalcomponent_isa(c));
    // A zone is named by its TZID and has no UID or summary, so it must be told apart before those
    // are read.
    if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT) {
      held.push_back(
          kind + " " +
          icalproperty_get_tzid(icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY)));
    } else {
      held.push_back(kind + " " + icalcomponent_get_uid(c) + " " + icalcomponent_get_summary(c));
    }
  }
  return held;
}

// A series is every entry of its UID, whatever its kind: a put or a removal
// leaves no entry of the old version behind, and keeps the zones.
TEST(SeriesPut, ReplacesEveryEntryOfItsUidAndAddsOnlyTheZonesTheFileLacks) {
  notes::EventsStore store;
  store.calendar = Parsed(Calendar(Zone("Europe/Berlin") + Entry("VEVENT", "a", "Choir") +
                                   Entry("VTODO", "a", "Choir task") + Entry("VEVENT", "b", "Gym") +
                                   Entry("VJOURNAL", "a", "Choir notes")));
  ASSERT_TRUE(store.calendar);
  notes::SeriesPut put(store);
  EXPECT_EQ(put.Components("a").size(), 3u);

  const Component incoming = Parsed(
      Calendar(Zone("Europe/Berlin") + Zone("Europe/Paris") + Entry("VTODO", "a", "New task")));
  std::vector<Component> entries;
  // The entry is cloned because the incoming calendar still owns the original, while the list
  // hands its entries over to Put.
  entries.emplace_back(icalcomponent_new_clone(
      icalcomponent_get_first_component(incoming.get(), ICAL_VTODO_COMPONENT)));
  // These are plain pointers into the incoming calendar, which has to outlive the Put call.
  std::vector<icalcomponent*> zones;
  for (icalcomponent* z =
           icalcomponent_get_first_component(incoming.get(), ICAL_VTIMEZONE_COMPONENT);
       z; z = icalcomponent_get_next_component(incoming.get(), ICAL_VTIMEZONE_COMPONENT)) {
    zones.push_back(z);
  }
  // Cleared so that the check after the put shows that Put itself marks the store.
  store.changed = false;
  put.Put("a", std::move(entries), zones);
  EXPECT_TRUE(store.changed);
  // libical puts a zone before everything else.
  EXPECT_EQ(Held(store),
            (std::vector<std::string>{"VTIMEZONE Europe/Paris", "VTIMEZONE Europe/Berlin",
                                      "VEVENT b Gym", "VTODO a New task"}));
  EXPECT_EQ(put.Components("a").size(), 1u);

  // Only the entries go: the Paris zone that came with the put stays.
  put.Remove("a");
  EXPECT_EQ(Held(store), (std::vector<std::string>{"VTIMEZONE Europe/Paris",
                                                   "VTIMEZONE Europe/Berlin", "VEVENT b Gym"}));
  EXPECT_TRUE(put.Components("a").empty());
}

}  // namespace
