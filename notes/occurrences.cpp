/*
 * Lists what the calendar's VEVENTs show on a range of days. The first call after the store's
 * generation changes reads the components into Series records, kept in the store's cache beside
 * one RuleWalk per rule. A listing gathers each series' times from its start, rules and RDATEs
 * over a range a little wider than asked for, sorts them, drops repeats and days excluded or
 * replaced, and turns the rest into local days. The store is passed as const, yet these calls
 * write to its cache and move its walks, so calls that share a store must not overlap.
 */
#include "notes/occurrences.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ical/dates.h"
#include "ical/local_time.h"
#include "ical/times.h"
#include "notes/events_limits.h"
#include "notes/rule_walk.h"

namespace notes {

namespace {

// A whole time on a date of the program's years (not libical's own check,
// which stops at the year 3000).
bool IsShownTime(const icaltimetype& time) {
  return ical::IsWholeTime(time) && ical::CalendarDateOf(time);
}

// One VEVENT as the listing needs it.
struct Series {
  std::string uid;
  std::string text;
  icaltimetype start{};
  bool allDay = false;
  int spanDays = 1;
  bool exception = false;  // a RECURRENCE-ID component
  icaltimetype recurrenceId{};
  std::vector<StoredRule> rules;
  std::vector<icaltimetype> rdates;
  std::vector<icaltimetype> exdates;
  RepeatChoice choice = RepeatChoice::Never;
  std::string description;
};

}  // namespace

// The store's VEVENTs as read for listing, and the walks of their rules,
// for one generation of the calendar.
struct OccurrenceCache {
  // Starts at the largest value, so a new cache counts as out of date for any store generation but
  // that one.
  uint64_t generation = ~uint64_t{0};
  std::vector<Series> series;
  std::vector<std::vector<RuleWalk>> walks;  // by series, by rule
  // Holds the days of cancelled exceptions too, which have no Series of their own.
  std::multimap<std::string, icaltimetype> replaced;  // UID -> RECURRENCE-ID
  std::vector<std::string> problems;
};

namespace {

void ReadSeries(OccurrenceCache& cache, icalcomponent* calendar) {
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    Series s;
    if (const char* uid = icalcomponent_get_uid(c)) s.uid = uid;
    if (const char* summary = icalcomponent_get_summary(c)) s.text = summary;
    s.start = icalcomponent_get_dtstart(c);
    // A component without a usable start is passed over here, before its RECURRENCE-ID is noted,
    // so it replaces no day.
    if (!IsShownTime(s.start)) continue;
    s.allDay = icaltime_is_date(s.start);
    if (s.allDay) {
      const icaltimetype end = icalcomponent_get_dtend(c);
      if (IsShownTime(end)) {
        // DTEND is the day after the last one: 5 March to 8 March gives 3 days. An end on or
        // before the start is raised to 1 day, and without an end spanDays keeps its 1.
        s.spanDays = std::clamp(ical::DaysBetween(s.start, end), 1, kMaxSpanDays);
      }
    }
    // The replaced day is noted before the status is looked at. A cancelled exception therefore
    // still hides its day of the rule while adding nothing in its place.
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
      s.exception = true;
      s.recurrenceId = icalcomponent_get_recurrenceid(c);
      cache.replaced.emplace(s.uid, s.recurrenceId);
      if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) continue;  // a day taken out
    } else if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) {
      continue;
    }
    std::string refusal;
    // Kept in libical's own form for ChoiceOfRule and RepeatDescription below; s.rules holds the
    // StoredRule form that Walk takes.
    std::optional<icalrecurrencetype> firstRule;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype rule = icalproperty_get_rrule(p);
      if (!firstRule) firstRule = rule;
      const std::string why = RuleRefusal(rule);
      if (!why.empty()) refusal = why;
      s.rules.emplace_back(rule);
    }
    // One refused rule hides the whole series, its start and RDATEs included. With several refused
    // rules the last reason is the one told.
    if (!refusal.empty()) {
      cache.problems.push_back("The repeating note \"" + s.text + "\" is not shown: " + refusal + ".");
      continue;
    }
    if (s.exception) s.rules.clear();  // a changed day is one day
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p && !s.exception;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
      const icaltimetype time = ical::RdateTime(p, c, s.start);
      if (IsShownTime(time)) s.rdates.push_back(time);
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype time = icalproperty_get_datetime_with_component(p, c);
      if (!icaltime_is_null_time(time)) s.exdates.push_back(time);
    }
    // A choice of the repeat list can stand for one rule at most. Two rules, or any RDATE, make it
    // Custom; no rule and no RDATE passes null to both calls.
    const icalrecurrencetype* rule = s.rules.size() == 1 && s.rdates.empty() ? &*firstRule : nullptr;
    if (s.rules.size() > 1 || !s.rdates.empty()) {
      s.choice = RepeatChoice::Custom;
      s.description = "Repeats (custom rule from import)";
    } else {
      s.choice = ChoiceOfRule(rule, s.start);
      s.description = RepeatDescription(rule, s.start);
    }
    cache.series.push_back(std::move(s));
  }
  // Sized after the loop, because skipped components take no place in series. walks[i][r] must
  // stay the walk of series[i].rules[r].
  cache.walks.resize(cache.series.size());
  for (std::size_t i = 0; i < cache.series.size(); ++i) cache.walks[i].resize(cache.series[i].rules.size());
}

OccurrenceCache& CacheOf(const EventsStore& store) {
  if (!store.cache) store.cache = std::make_shared<OccurrenceCache>();
  OccurrenceCache& cache = *store.cache;
  // A new generation throws away series, walks and problems together, since the walks belong to
  // the rules they were begun on.
  if (cache.generation != store.generation) {
    cache = OccurrenceCache{};
    cache.generation = store.generation;
    if (store.calendar) ReadSeries(cache, store.calendar.get());
  }
  return cache;
}

bool Replaced(const OccurrenceCache& cache, const Series& series, const icaltimetype& time) {
  const auto [first, last] = cache.replaced.equal_range(series.uid);
  for (auto it = first; it != last; ++it) {
    if (ical::SameOccurrence(it->second, time)) return true;
  }
  return false;
}

bool Excluded(const Series& series, const icaltimetype& time) {
  return std::any_of(series.exdates.begin(), series.exdates.end(),
                     [&](const icaltimetype& ex) { return ical::SameOccurrence(ex, time); });
}

// The first day in libical's calendar on or after the date (or on or
// before it): only 29 February of 1900, 2100... is not one of its days.
icaltimetype Nearest(calendar::Date date, bool onward) {
  // For 29 February 1900 this gives 1 March going onward and 28 February going back. A listing of
  // that one day then has its first day after its last and comes out empty.
  if (std::optional<icaltimetype> day = ical::IcalDateOf(date)) return *day;
  const calendar::Date other = onward ? calendar::Date{date.year, 3, 1} : calendar::Date{date.year, 2, 28};
  return ical::IcalDateOf(other).value_or(icaltime_null_date());
}

void Emit(const Series& series, const icaltimetype& time, const icaltimetype& from,
          const icaltimetype& to, const ical::LocalZone& zone, std::vector<Occurrence>& out) {
  const icaltimetype local = zone.ToLocal(time);
  // An exception may have been moved to another day, so its original day comes from its
  // RECURRENCE-ID and not from the time it now has.
  const std::optional<calendar::Date> original =
      ical::CalendarDateOf(series.exception ? zone.ToLocal(series.recurrenceId) : local);
  // The caller's times reach past the days asked for, and the cut to from..to is made here. A
  // three-day note begun on 4 March, asked for on 5 March alone, skips k = 0, gives dayOfSpan 2
  // for k = 1 and stops at k = 2.
  for (int k = 0; k < (series.allDay ? series.spanDays : 1); ++k) {
    const icaltimetype day = k == 0 ? local : ical::AddDays(local, k);
    if (icaltime_compare_date_only(day, from) < 0) continue;
    if (icaltime_compare_date_only(day, to) > 0) break;
    const std::optional<calendar::Date> date = ical::CalendarDateOf(day);
    if (!date) continue;
    Occurrence o;
    o.uid = series.uid;
    o.date = *date;
    o.original = original.value_or(*date);
    o.allDay = series.allDay;
    if (!series.allDay) {
      o.hour = local.hour;
      o.minute = local.minute;
    }
    o.dayOfSpan = k + 1;
    o.spanDays = series.allDay ? series.spanDays : 1;
    o.text = series.text;
    o.repeat = series.choice;
    o.repeatDescription = series.description;
    o.exception = series.exception;
    out.push_back(std::move(o));
  }
}

}  // namespace

std::vector<Occurrence> OccurrencesIn(const EventsStore& store, const calendar::Date& from,
                                      const calendar::Date& to) {
  std::vector<Occurrence> out;
  if (!calendar::IsCalendarDate(from) || !calendar::IsCalendarDate(to) || to < from) return out;
  const icaltimetype first = Nearest(from, true);
  const icaltimetype last = Nearest(to, false);
  if (icaltime_is_null_time(first) || icaltime_is_null_time(last) ||
      icaltime_compare_date_only(first, last) > 0) {
    return out;
  }
  OccurrenceCache& cache = CacheOf(store);
  const ical::LocalZone zone;
  std::vector<icaltimetype> times;
  for (std::size_t i = 0; i < cache.series.size(); ++i) {
    const Series& series = cache.series[i];
    // A day of a zone's time may be the day before or after locally; an
    // all-day note shows on the days after its start.
    const icaltimetype walkFrom = ical::AddDays(first, -1 - (series.spanDays - 1));
    // With spanDays 3 and 10 March asked for, walkFrom is 7 March and walkTo is 11 March.
    const icaltimetype walkTo = ical::AddDays(last, 1);
    if (icaltime_compare_date_only(series.start, walkTo) > 0) continue;
    times.clear();
    // Without rules the start goes in however old it is, and Emit drops the days out of range.
    // With rules, a start before walkFrom is left out.
    if (series.rules.empty() || icaltime_compare_date_only(series.start, walkFrom) >= 0) {
      times.push_back(series.start);  // the start is an occurrence, matching the rule or not
    }
    for (std::size_t r = 0; r < series.rules.size(); ++r) {
      const StoredRule& rule = series.rules[r];
      // Only an UNTIL date can rule a rule out unwalked; a counted rule goes to Walk even when its
      // last time is long past.
      if (!rule.counted && !icaltime_is_null_time(rule.until) &&
          icaltime_compare_date_only(rule.until, walkFrom) < 0) {
        continue;  // ended before these days
      }
      // Adds to times and takes the walk kept in the cache, so a later listing can go on from it.
      Walk(cache.walks[i][r], series.start, rule, walkFrom, walkTo, times);
    }
    for (const icaltimetype& time : series.rdates) {
      if (icaltime_compare_date_only(time, walkFrom) >= 0 && icaltime_compare_date_only(time, walkTo) <= 0) {
        times.push_back(time);
      }
    }
    std::sort(times.begin(), times.end(),
              [](const icaltimetype& a, const icaltimetype& b) { return icaltime_compare(a, b) < 0; });
    // The sort puts equal moments side by side, so a look at the one before is enough. This also
    // catches a start that its own rule gives again.
    for (std::size_t t = 0; t < times.size(); ++t) {
      if (t > 0 && ical::SameOccurrence(times[t - 1], times[t])) continue;  // from two rules: once
      // Exceptions skip both tests. One that changed its text but not its time has the very moment
      // noted in replaced under its own UID, and would hide itself.
      if (!series.exception && (Excluded(series, times[t]) || Replaced(cache, series, times[t]))) continue;
      Emit(series, times[t], first, last, zone, out);
    }
  }
  // All-day notes have hour and minute 0, so within a day they fall to the order of text, then
  // UID.
  std::stable_sort(out.begin(), out.end(), [](const Occurrence& a, const Occurrence& b) {
    if (a.date != b.date) return a.date < b.date;
    if (a.allDay != b.allDay) return a.allDay;
    if (a.hour != b.hour) return a.hour < b.hour;
    if (a.minute != b.minute) return a.minute < b.minute;
    if (a.text != b.text) return a.text < b.text;
    return a.uid < b.uid;
  });
  return out;
}

std::vector<Occurrence> OccurrencesOn(const EventsStore& store, const calendar::Date& date) {
  return OccurrencesIn(store, date, date);
}

std::vector<std::string> EventsProblems(const EventsStore& store) {
  // Reads the calendar first if the cache is out of date, so it needs no listing before it.
  return CacheOf(store).problems;
}

}  // namespace notes
