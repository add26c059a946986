#pragma once
#include <string>
#include <vector>

#include "exchange/ics_file.h"
#include "exchange/import_summary.h"
#include "exchange/period.h"

namespace exchange {

// An event occurrence to become a note, in local time.
struct PlannedNote {
  calendar::Date date;
  int hour = 0;    // [0, 23]
  int minute = 0;  // [0, 59]
  bool allDay = false;
  bool repeat = false;  // one occurrence of a repeating event
  std::string summary;  // UTF-8, one line, not cut yet
  std::string key;      // its UID and occurrence, as IMPORTED.UID records it
};

// A journal entry to become (part of) a day's diary text.
struct PlannedDay {
  calendar::Date date;
  std::string text;  // UTF-8, CR LF line ends
  std::string key;
};

struct ImportPlan {
  std::vector<PlannedNote> notes;
  std::vector<PlannedDay> days;
};

// Every VEVENT and VJOURNAL of the calendars, repeats expanded within the
// period (RRULE, RDATE, less EXDATE and the occurrences a RECURRENCE-ID
// entry replaces), times turned into local time. What cannot be filed is
// counted in summary; a file past kMaxOccurrences or kMaxTotalRuleSteps is
// refused there (summary.ok false) and the plan is empty.
ImportPlan PlanImport(const ParsedCalendar& parsed, const Period& period, ImportSummary& summary);

}  // namespace exchange
