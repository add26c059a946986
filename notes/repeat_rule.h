#pragma once
#include <optional>
#include <string>

#include "calendar/date.h"
#include "ical/times.h"

// The repeats the note dialog offers, as libical recurrence rules.
namespace notes {

enum class RepeatChoice {
  Never,                // no rule
  EveryDay,             // FREQ=DAILY
  EveryWeekday,         // FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR
  EveryWeek,            // FREQ=WEEKLY
  EveryTwoWeeks,        // FREQ=WEEKLY;INTERVAL=2
  EveryMonthOnDate,     // FREQ=MONTHLY (on the start's day of the month)
  EveryMonthOnWeekday,  // FREQ=MONTHLY;BYDAY=2TU, or -1TU for a fifth one
  EveryYear,            // FREQ=YEARLY
  Custom,               // any other rule, from another calendar: kept as it came
};

// The dialog's words for the choice: "Every month on this weekday", "Custom (from import)".
const char* RepeatChoiceText(RepeatChoice choice);

// The rule for a choice made in the dialog, repeating from start (a DATE
// for an all-day note, a floating or zoned time otherwise) and ending with
// until's day when given. nullopt for Never and Custom (which the dialog
// cannot make), and for an until before the start.
// "Every month on this weekday" names the start's place among the month's
// weekdays of its name (the second Tuesday); a fifth one, which not every
// month has, becomes the last one. Weekdays are libical's (see ical/dates.h).
std::optional<icalrecurrencetype> RuleOfChoice(RepeatChoice choice, const icaltimetype& start,
                                               const std::optional<calendar::Date>& until);

// The dialog's choice a rule is, read with the start it repeats from:
// exactly one the dialog makes (an UNTIL allowed; written the way another
// program may, such as BYDAY=TU on a Tuesday start), or Custom. A missing
// rule is Never.
RepeatChoice ChoiceOfRule(const icalrecurrencetype* rule, const icaltimetype& start);

// How the note repeats, for the accessible text: "Repeats every week",
// "Repeats every month on the second Tuesday", "Repeats (custom rule from
// import)", with ", until June 30, 2026" when the rule ends on a date.
std::string RepeatDescription(const icalrecurrencetype* rule, const icaltimetype& start);

// The most times a rule can repeat in a day, from its frequency, interval
// and BYHOUR, BYMINUTE and BYSECOND parts.
long RepeatsPerDayAtMost(const icalrecurrencetype& rule);

// Why a rule is not followed: empty when it is fine; otherwise words such
// as "it repeats more often than 96 times a day".
std::string RuleRefusal(const icalrecurrencetype& rule);

// The UNTIL that ends a rule repeating from start with day (a DATE): the
// date itself for an all-day start, the end of that day otherwise (in UTC
// for a zoned start).
icaltimetype UntilOnDay(const icaltimetype& start, const icaltimetype& day);

// The last date a rule may fall on: UNTIL's day, as the start's wall clock
// reads it; nullopt without one.
std::optional<icaltimetype> UntilDateOf(const icalrecurrencetype& rule, const icaltimetype& start);

}  // namespace notes
