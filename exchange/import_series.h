#pragma once

#include <functional>
#include <vector>

#include "calendar/period.h"
#include "ical/local_time.h"

namespace exchange {

enum class WalkEnd {
  Done,
  TooOften,      // a rule took more than kMaxRuleSteps steps: its entry is skipped
  TooManySteps,  // the file's rules together passed kMaxTotalRuleSteps: the file is refused
};

// Gets an occurrence that shows within the period, as written and in local
// time; false stops the walk of its rule there.
using ShownOccurrence = std::function<bool(const icaltimetype& time, const icaltimetype& local)>;

// Walks the occurrences of a component's start, rules and RDATEs that show
// within the period, in local time (an all-day one on any day it lasts),
// less those its EXDATEs take out and those in replaced (the RECURRENCE-IDs
// of its changed days), compared as moments. Each rule is walked from just
// before the period (a counted one from its start) and no further than the
// period. totalSteps counts the steps of all rules of a file.
WalkEnd WalkOccurrences(icalcomponent* component, const std::vector<icaltimetype>& replaced,
                        const calendar::Period& period, const ical::LocalZone& zone,
                        long& totalSteps, const ShownOccurrence& shown);

enum class SeriesShown { Within, Outside, TooOften, TooManySteps };

struct FirstShown {
  SeriesShown shown = SeriesShown::Outside;
  calendar::Date date;   // Within: the first day of the period it shows on
  icaltimetype local{};  // that occurrence's start in local time (a DATE when all day)
};

// Whether a series shows within the period, as the schedule would list it:
// the occurrences of its rule's component (walked only until each rule
// shows there) and its changed days that are not cancelled.
FirstShown FindFirstShown(icalcomponent* master, const std::vector<icalcomponent*>& changedDays,
                          const calendar::Period& period, const ical::LocalZone& zone,
                          long& totalSteps);

// Days an all-day event lasts, [1, the events file's longest]; 1 for a timed one.
int SpanDays(icalcomponent* event);

}  // namespace exchange
