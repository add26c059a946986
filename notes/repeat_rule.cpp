/*
 * Turns the note dialog's repeat choices into libical rules and recognises such rules again, puts
 * them into words, and bounds how often a rule may repeat in a day. RuleOfChoice and ChoiceOfRule
 * are inverses and must change together: a rule written by the one has to be read back as the same
 * choice by the other. Both need the start, as the weekday, day of the month and month of a rule
 * may be left to it. The UNTIL goes through a similar pair, UntilOnDay and UntilDateOf. Nothing
 * here keeps state.
 */
#include "notes/repeat_rule.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "calendar/date_words.h"
#include "calendar/weekday.h"
#include "ical/dates.h"
#include "notes/events_limits.h"

namespace notes {

namespace {

// Indexed by WeekdayPosition less one; its -1 must be turned into "last" before this is reached.
constexpr const char* kPositionWords[] = {"first", "second", "third", "fourth"};

// A BY part of a rule as a vector, empty when the rule does not have the part. libical ends the
// list with ICAL_RECURRENCE_ARRAY_MAX; the bound N stops the loop when the array is full.
template <std::size_t N>
std::vector<short> Values(const short (&list)[N]) {
  std::vector<short> values;
  for (std::size_t i = 0; i < N && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) values.push_back(list[i]);
  return values;
}

// The start's place among its month's weekdays of its name: 1-4, or -1 for
// a fifth one (the last).
int WeekdayPosition(const icaltimetype& start) {
  // Day 14 gives 13 / 7 + 1 = 2, the second of its weekday; day 29 gives 28 / 7 + 1 = 5 and so -1.
  const int n = (start.day - 1) / 7 + 1;
  return n >= 5 ? -1 : n;
}

icalrecurrencetype_weekday WeekdayOf(const icaltimetype& start) {
  return static_cast<icalrecurrencetype_weekday>(icaltime_day_of_week(start));  // 1 = Sunday
}

// Position 0 is a weekday without a number: BYDAY=TU matches Tuesday, 2TU does not.
bool IsDayOnly(short encoded, icalrecurrencetype_weekday day) {
  return icalrecurrencetype_day_position(encoded) == 0 &&
         icalrecurrencetype_day_day_of_week(encoded) == day;
}

// libical numbers weekdays as the program does, 1 = Sunday; 0 is none.
std::string NameOfIcalWeekday(icalrecurrencetype_weekday day) {
  const int number = static_cast<int>(day);
  return number >= 1 && number <= 7 ? calendar::WeekdayName(calendar::WeekdayFromNumber(number)) : "";
}

std::string UntilText(const icaltimetype& until) {
  // Keeps the index into kMonthNames in range; a date without a month adds no words.
  if (until.month < 1 || until.month > 12) return "";
  return ", until " + std::string(calendar::kMonthNames[until.month - 1]) + " " +
         std::to_string(until.day) + ", " + std::to_string(until.year);
}

std::string OrdinalOfDay(int day) {
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" although they end in 1, 2 and 3; 21, 22 and 23 do not.
  if (day % 100 < 11 || day % 100 > 13) {
    if (day % 10 == 1) suffix = "st";
    if (day % 10 == 2) suffix = "nd";
    if (day % 10 == 3) suffix = "rd";
  }
  return std::to_string(day) + suffix;
}

}  // namespace

const char* RepeatChoiceText(RepeatChoice choice) {
  switch (choice) {
    case RepeatChoice::Never: return "Never";
    case RepeatChoice::EveryDay: return "Every day";
    case RepeatChoice::EveryWeekday: return "Every weekday (Monday to Friday)";
    case RepeatChoice::EveryWeek: return "Every week";
    case RepeatChoice::EveryTwoWeeks: return "Every two weeks";
    case RepeatChoice::EveryMonthOnDate: return "Every month on this date";
    case RepeatChoice::EveryMonthOnWeekday: return "Every month on this weekday";
    case RepeatChoice::EveryYear: return "Every year";
    case RepeatChoice::Custom: return "Custom (from import)";
  }
  return "";
}

// Writes the choice as RRULE text and lets libical parse it, so the other fields get the parser's
// own defaults. The start is used only for the monthly weekday and for the until.
std::optional<icalrecurrencetype> RuleOfChoice(RepeatChoice choice, const icaltimetype& start,
                                               const std::optional<calendar::Date>& until) {
  std::string text;
  switch (choice) {
    case RepeatChoice::Never:
    case RepeatChoice::Custom: return std::nullopt;
    case RepeatChoice::EveryDay: text = "FREQ=DAILY"; break;
    case RepeatChoice::EveryWeekday: text = "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"; break;
    case RepeatChoice::EveryWeek: text = "FREQ=WEEKLY"; break;
    case RepeatChoice::EveryTwoWeeks: text = "FREQ=WEEKLY;INTERVAL=2"; break;
    case RepeatChoice::EveryMonthOnDate: text = "FREQ=MONTHLY"; break;
    // A start on Tuesday 13 January 2026 gives BYDAY=2TU; one on Thursday 29 January 2026 gives
    // BYDAY=-1TH.
    case RepeatChoice::EveryMonthOnWeekday:
      text = "FREQ=MONTHLY;BYDAY=" + std::to_string(WeekdayPosition(start)) +
             icalrecur_weekday_to_string(WeekdayOf(start));
      break;
    case RepeatChoice::EveryYear: text = "FREQ=YEARLY"; break;
  }
  icalrecurrencetype rule = icalrecurrencetype_from_string(text.c_str());
  if (rule.freq == ICAL_NO_RECURRENCE) return std::nullopt;
  if (until) {
    const std::optional<icaltimetype> day = ical::IcalDateOf(*until);
    // Only dates are compared, so an until on the start's own day is accepted whatever the start's
    // time, and leaves one occurrence.
    if (!day || icaltime_compare_date_only(*day, start) < 0) return std::nullopt;
    const icaltimetype end = UntilOnDay(start, *day);
    rule.until = end;
  }
  return rule;
}

RepeatChoice ChoiceOfRule(const icalrecurrencetype* rule, const icaltimetype& start) {
  if (rule == nullptr || rule->freq == ICAL_NO_RECURRENCE) return RepeatChoice::Never;
  // The dialog writes none of these parts, so one of them is enough for Custom. UNTIL is not
  // looked at, as it does not change the choice.
  if (rule->count != 0 || (rule->rscale && *rule->rscale) || !Values(rule->by_second).empty() ||
      !Values(rule->by_minute).empty() || !Values(rule->by_hour).empty() ||
      !Values(rule->by_year_day).empty() || !Values(rule->by_week_no).empty() ||
      !Values(rule->by_set_pos).empty()) {
    return RepeatChoice::Custom;
  }
  const int interval = rule->interval <= 0 ? 1 : rule->interval;
  const std::vector<short> days = Values(rule->by_day);
  const std::vector<short> monthDays = Values(rule->by_month_day);
  const std::vector<short> months = Values(rule->by_month);
  const icalrecurrencetype_weekday weekday = WeekdayOf(start);
  const bool noDays = days.empty();
  // BYDAY naming just the start's weekday says the same as no BYDAY in a weekly rule. BYDAY=TU
  // with a Wednesday start is not the dialog's and ends as Custom.
  const bool startDayOnly = days.size() == 1 && IsDayOnly(days[0], weekday);
  const bool startMonthDay = monthDays.empty() || (monthDays.size() == 1 && monthDays[0] == start.day);
  switch (rule->freq) {
    case ICAL_DAILY_RECURRENCE:
      if (interval == 1 && noDays && monthDays.empty() && months.empty()) return RepeatChoice::EveryDay;
      break;
    case ICAL_WEEKLY_RECURRENCE: {
      if (!monthDays.empty() || !months.empty()) break;
      if ((noDays || startDayOnly) && interval == 1) return RepeatChoice::EveryWeek;
      if ((noDays || startDayOnly) && interval == 2) return RepeatChoice::EveryTwoWeeks;
      static constexpr icalrecurrencetype_weekday kWorkdays[] = {
          ICAL_MONDAY_WEEKDAY, ICAL_TUESDAY_WEEKDAY, ICAL_WEDNESDAY_WEEKDAY, ICAL_THURSDAY_WEEKDAY,
          ICAL_FRIDAY_WEEKDAY};
      // Five entries with each of the five workdays among them leave no room for a duplicate or
      // another day, so the order of BYDAY does not matter.
      bool workdays = interval == 1 && days.size() == 5;
      for (const icalrecurrencetype_weekday day : kWorkdays) {
        workdays = workdays && std::any_of(days.begin(), days.end(),
                                           [day](short d) { return IsDayOnly(d, day); });
      }
      if (workdays) return RepeatChoice::EveryWeekday;
      break;
    }
    case ICAL_MONTHLY_RECURRENCE:
      if (interval != 1 || !months.empty()) break;
      if (noDays && startMonthDay) return RepeatChoice::EveryMonthOnDate;
      // The position must be the one WeekdayPosition would write. BYDAY=-1TU from 24 February
      // 2026, a fourth Tuesday, is Custom even though it is also that month's last: "this weekday"
      // would mean 4TU.
      if (monthDays.empty() && days.size() == 1 &&
          icalrecurrencetype_day_day_of_week(days[0]) == weekday &&
          icalrecurrencetype_day_position(days[0]) == WeekdayPosition(start)) {
        return RepeatChoice::EveryMonthOnWeekday;
      }
      break;
    case ICAL_YEARLY_RECURRENCE:
      if (interval == 1 && noDays && startMonthDay &&
          (months.empty() || (months.size() == 1 && months[0] == start.month))) {
        return RepeatChoice::EveryYear;
      }
      break;
    default: break;
  }
  return RepeatChoice::Custom;
}

// Example: an until of 30 June for a start in Berlin is 23:59:59 there, stored as 21:59:59 UTC.
// The start's zone has to be set before the conversion, which reads the time in it. A floating
// start gets a floating end.
icaltimetype UntilOnDay(const icaltimetype& start, const icaltimetype& day) {
  icaltimetype end = day;
  if (icaltime_is_date(start)) return end;
  // The whole of the last day, in the start's own clock; a zoned start
  // needs its UNTIL in UTC.
  end.is_date = 0;
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  end.zone = start.zone;
  if (ical::HasZone(start)) end = icaltime_convert_to_zone(end, icaltimezone_get_utc_timezone());
  return end;
}

// Undoes UntilOnDay. For a start in New York the end of 30 June is stored as 03:59:59 UTC on 1
// July, so the day may be taken only after going back to the start's zone; cutting off the time
// first would give 1 July.
std::optional<icaltimetype> UntilDateOf(const icalrecurrencetype& rule, const icaltimetype& start) {
  if (icaltime_is_null_time(rule.until)) return std::nullopt;
  icaltimetype until = rule.until;
  if (!icaltime_is_date(until) && icaltime_is_utc(until) && start.zone != nullptr &&
      !icaltime_is_utc(start)) {
    until = icaltime_convert_to_zone(until, const_cast<icaltimezone*>(start.zone));
  }
  until.is_date = 1;
  until.hour = until.minute = until.second = 0;
  return until;
}

std::string RepeatDescription(const icalrecurrencetype* rule, const icaltimetype& start) {
  const RepeatChoice choice = ChoiceOfRule(rule, start);
  std::string text;
  switch (choice) {
    case RepeatChoice::Never: return "Does not repeat";
    case RepeatChoice::Custom: return "Repeats (custom rule from import)";
    case RepeatChoice::EveryDay: text = "Repeats every day"; break;
    case RepeatChoice::EveryWeekday: text = "Repeats every weekday, Monday to Friday"; break;
    case RepeatChoice::EveryWeek: text = "Repeats every week"; break;
    case RepeatChoice::EveryTwoWeeks: text = "Repeats every two weeks"; break;
    case RepeatChoice::EveryMonthOnDate:
      text = "Repeats every month on the " + OrdinalOfDay(start.day);
      break;
    case RepeatChoice::EveryMonthOnWeekday: {
      const int position = WeekdayPosition(start);
      text = "Repeats every month on the " +
             std::string(position < 0 ? "last" : kPositionWords[position - 1]) + " " +
             NameOfIcalWeekday(WeekdayOf(start));
      break;
    }
    case RepeatChoice::EveryYear: text = "Repeats every year"; break;
  }
  // The rule cannot be null here: a null one is read as Never, which has returned above. A custom
  // rule has returned too, so its end is not told.
  if (const std::optional<icaltimetype> until = UntilDateOf(*rule, start)) text += UntilText(*until);
  return text;
}

// Takes the smaller of two upper bounds, since BY parts may either thin out or multiply what the
// frequency makes. FREQ=MINUTELY;INTERVAL=15 allows 1440 times but makes (1440 + 14) / 15 = 96.
// FREQ=HOURLY;BYHOUR=9,10;BYMINUTE=0,30 makes 48 but allows 2 * 2 = 4.
long RepeatsPerDayAtMost(const icalrecurrencetype& rule) {
  const long interval = rule.interval <= 0 ? 1 : rule.interval;
  const long hours = static_cast<long>(Values(rule.by_hour).size());
  const long minutes = static_cast<long>(Values(rule.by_minute).size());
  const long seconds = static_cast<long>(Values(rule.by_second).size());
  // A part that is missing allows the full range if the frequency runs through that unit, and
  // otherwise a single value, taken from the start.
  auto orFull = [](long count, long full) { return count > 0 ? count : full; };
  auto orOne = [](long count) { return count > 0 ? count : 1; };
  // The times of a day the BY parts allow...
  long allowed = orOne(hours) * orOne(minutes) * orOne(seconds);
  // ...and the times the frequency makes, each expanded by finer BY parts.
  long made = allowed;
  switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
      allowed = orFull(hours, 24) * orFull(minutes, 60) * orFull(seconds, 60);
      // Divisions round up: every 7 hours can fall on 0, 7, 14 and 21, which is (24 + 6) / 7 = 4.
      // An interval longer than a day still counts as one.
      made = (86400 + interval - 1) / interval;
      break;
    case ICAL_MINUTELY_RECURRENCE:
      allowed = orFull(hours, 24) * orFull(minutes, 60) * orOne(seconds);
      made = (1440 + interval - 1) / interval * orOne(seconds);
      break;
    case ICAL_HOURLY_RECURRENCE:
      allowed = orFull(hours, 24) * orOne(minutes) * orOne(seconds);
      made = (24 + interval - 1) / interval * orOne(minutes) * orOne(seconds);
      break;
    default: break;
  }
  return std::min(allowed, made);
}

// An unreadable rule is refused before its numbers are used. A rule that reaches the limit exactly
// is accepted.
std::string RuleRefusal(const icalrecurrencetype& rule) {
  if (rule.freq == ICAL_NO_RECURRENCE) return "its repeat rule cannot be read";
  if (RepeatsPerDayAtMost(rule) > kMaxRepeatsPerDay) {
    return "it repeats more often than " + std::to_string(kMaxRepeatsPerDay) + " times a day";
  }
  return "";
}

}  // namespace notes
