#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/period.h"
#include "ical/owners.h"

namespace exchange {

// The repeating and all-day notes of the events file, as an export sends
// them: each series as the file holds it (its own VEVENT with RRULE, RDATE
// and EXDATE, then its changed or cancelled days, RECURRENCE-ID VEVENTs of
// the same UID), with the VTIMEZONEs their TZIDs name.
struct [[nodiscard]] EventsExport {
  bool ok = true;
  std::string error;             // the file is there but cannot be taken: why, naming it
  std::vector<ical::Component> zones;  // one VTIMEZONE per TZID used, in the order first used
  std::vector<ical::Component> events;
  int repeating = 0;  // series with a rule (or dates) of repeats
  int allDay = 0;     // all-day notes that do not repeat
  int timed = 0;      // a timed note without a repeat another program left there
  // Series with a date other calendars lack (29 February 1900, 2100, ...):
  // left out, as the month notes on such days are.
  int datesLeftOut = 0;
};

// Reads VESPRDAT/EVENTS.ICS. Without a period every VEVENT goes; with one, a
// series goes when one of its days lies in it, as the schedule shows them
// (notes::OccurrencesIn): a repeat with an occurrence there, an all-day note
// with one of its days there, a series one of whose days was moved there. A
// missing file is no events. UIDs, rules and everything else a component
// holds are kept; one without a DTSTAMP gets stamp.
EventsExport ChooseEventsForExport(const std::string& dataDirectory,
                                   const std::optional<calendar::Period>& period,
                                   const icaltimetype& stamp);

}  // namespace exchange
