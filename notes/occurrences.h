#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"
#include "notes/events_file.h"
#include "notes/repeat_rule.h"

namespace notes {

// One day's showing of a repeating or all-day note.
struct Occurrence {
  std::string uid;
  calendar::Date date;      // the day it shows on
  calendar::Date original;  // the day its rule gave it (its RECURRENCE-ID); the day of an edit
  bool allDay = false;
  int hour = 0;    // [0, 23], for a timed note
  int minute = 0;  // [0, 59]
  int dayOfSpan = 1;  // an all-day note over several days: which of them this is, from 1
  int spanDays = 1;
  std::string text;  // its SUMMARY
  RepeatChoice repeat = RepeatChoice::Never;
  std::string repeatDescription;  // "Repeats every week"; "Does not repeat"
  bool exception = false;  // one day of a rule changed on its own (RECURRENCE-ID)

  friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// The occurrences on the days from..to (program dates, both included):
// all-day notes first, then by time. Rules are expanded by libical's
// iterator, EXDATEs and RECURRENCE-ID changes honoured as moments; zoned
// times are shown in local time. A rule is walked from near the days asked
// for, not from its start, and where it was walked is kept in the store, so
// that a note begun fifty years ago costs no fifty years per day shown.
// A rule refused (see EventsProblems) shows nowhere.
std::vector<Occurrence> OccurrencesIn(const EventsStore& store, const calendar::Date& from,
                                      const calendar::Date& to);
std::vector<Occurrence> OccurrencesOn(const EventsStore& store, const calendar::Date& date);

// What in the store is not shown and why, one sentence each, to be told
// once after a load: "The repeating note "Tick" is not shown: it repeats
// more often than 96 times a day."
std::vector<std::string> EventsProblems(const EventsStore& store);

}  // namespace notes
