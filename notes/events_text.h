#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ical/owners.h"

namespace notes {

// The events file's text parsed by libical into one VCALENDAR, or why it
// cannot be taken.
struct [[nodiscard]] ParsedEvents {
  ical::Component calendar;  // null on error
  std::string error;       // why, in words, without the file's name
  bool ok() const { return error.empty(); }
};

enum class IcalRead { Ok, TooManyComponents, CutShort };

// A repeat rule libical could not read (FREQ twice, a misspelt part): it
// drops the RRULE; the component is left without it.
struct UnreadRule {
  icalcomponent* component;  // owned by its root
  std::string rule;          // the rule as the file gave it
};

// libical's reading of an iCalendar text, fed a line at a time: its
// top-level components in order, in roots. Stops at more than maxComponents
// components (at every depth); CutShort when a component is left open at the
// end. The caller checks for zero bytes first. libical's own error lines
// (X-LIC-ERROR) are taken out, so they are never stored; the rules they
// tell of go to unreadRules when given. A property of a name libical does
// not know (EVENT-ALLDAY) is kept by its name, as an X- one is. A VTIMEZONE
// of a zone the system knows gets the system's history before its own
// (FillZoneHistory).
IcalRead ReadIcalRoots(std::string_view text, int maxComponents, std::vector<ical::Component>& roots,
                       std::vector<UnreadRule>* unreadRules = nullptr);

// Refuses a text with a zero byte, more than kMaxEventsComponents
// components, a component left open at its end (a cut file) or no
// VCALENDAR. Empty text is an empty calendar. Several VCALENDARs are taken
// as one (their components moved into the first), so nothing of the file
// is lost when it is saved again.
ParsedEvents ParseEventsText(std::string_view text);

// A new, empty VCALENDAR with this program's VERSION and PRODID.
ical::Component NewEventsCalendar();

// The calendar as the file holds it (CRLF lines, folded by libical).
std::string EventsText(icalcomponent* calendar);

// Counts the components at every depth (the calendar itself included).
int CountComponents(icalcomponent* component);

}  // namespace notes
