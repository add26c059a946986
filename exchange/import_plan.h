#pragma once

#include <string>
#include <vector>

#include "calendar/period.h"
#include "notes/calendar_file.h"
#include "exchange/import_summary.h"

namespace exchange {

// A one-off timed event (or a changed day whose series is not in the file)
// to become a note of its month file, in local time.
struct PlannedNote {
  calendar::Date date;
  int hour = 0;    // [0, 23]
  int minute = 0;  // [0, 59]
  bool allDay = false;  // a changed day of a whole day: the first free time of its day
  std::string summary;  // UTF-8, one line, not cut yet
  std::string key;      // its UID and occurrence, as IMPORTED.UID records it
};

// A repeating event (RRULE or RDATE) or an all-day one to become one note of
// the events file, as the file gives it.
struct PlannedSeries {
  std::string uid;      // "" when the file gives none
  std::string summary;  // UTF-8, one line: what the user knows it by
  bool repeats = false; // else a single all-day event
  bool allDay = false;
  calendar::Date first;  // the first day of the period it shows on
  int hour = 0;          // its time there, unless all day
  int minute = 0;
  // The rule's own component, then its changed days (RECURRENCE-ID), then
  // the file's VTIMEZONEs their TZIDs name: owned by the parsed file.
  std::vector<icalcomponent*> components;
  std::vector<icalcomponent*> zones;
};

// A journal entry to become (part of) a day's diary text.
struct PlannedDay {
  calendar::Date date;
  std::string text;  // UTF-8, CR LF line ends
  std::string key;
};

struct ImportPlan {
  std::vector<PlannedSeries> series;
  std::vector<PlannedNote> notes;
  std::vector<PlannedDay> days;
};

// Every VEVENT and VJOURNAL of the calendars. A repeating event is taken
// whole, with its changed days, when it shows within the period, its rules
// walked only as far as that takes; an all-day event likewise. Other events'
// times are turned into local time; a repeating journal entry is expanded
// within the period (less EXDATE and the days a changed entry replaces).
// What cannot be filed is counted in summary; a file past kMaxOccurrences
// or kMaxTotalRuleSteps is refused there (summary.ok false) and the plan is
// empty. The plan points into parsed,
// which must outlive it.
ImportPlan PlanImport(const notes::ParsedCalendar& parsed, const calendar::Period& period,
                      ImportSummary& summary);

}  // namespace exchange
