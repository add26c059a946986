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

// libical's reading of an iCalendar text, fed a line at a time: its
// top-level components in order, in roots. Stops at more than maxComponents
// components (at every depth); CutShort when a component is left open at the
// end. The caller checks for zero bytes first.
IcalRead ReadIcalRoots(std::string_view text, int maxComponents,
                       std::vector<ical::Component>& roots);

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
