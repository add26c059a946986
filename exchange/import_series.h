#pragma once
#include <libical/ical.h>

#include <vector>

#include "exchange/local_time.h"
#include "exchange/period.h"

namespace exchange {

enum class SeriesShown {
  Within,        // it shows on a day of the period
  Outside,       // on none of them
  TooOften,      // a rule took more than kMaxRuleSteps steps: skipped
  TooManySteps,  // the file's rules together passed kMaxTotalRuleSteps: refused
};

struct FirstShown {
  SeriesShown shown = SeriesShown::Outside;
  calendar::Date date;  // Within: the first day of the period it shows on
  icaltimetype local{};  // that occurrence's start in local time (a DATE when all day)
};

// Whether a series shows within the period, as the schedule would list it:
// its start, its rules' and RDATEs' occurrences (less EXDATEs and those its
// changed days replace, compared as moments) and its changed days not
// cancelled, each in local time, an all-day one on each day it lasts. Each
// rule is walked from just before the period (a counted one from its start)
// only until it shows there. totalSteps counts the steps of all rules of
// a file.
FirstShown FindFirstShown(icalcomponent* master, const std::vector<icalcomponent*>& changedDays,
                          const Period& period, const LocalZone& zone, long& totalSteps);

// Days an all-day event lasts, [1, the events file's longest]; 1 for a timed one.
int SpanDays(icalcomponent* event);

}  // namespace exchange
