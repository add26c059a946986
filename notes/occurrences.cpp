#include "notes/occurrences.h"

#include <algorithm>
#include <map>
#include <optional>

#include "ical/dates.h"
#include "ical/local_time.h"
#include "ical/times.h"
#include "notes/events_limits.h"

namespace notes {

namespace {

// A whole time on a date of the program's years (not libical's own check,
// which stops at the year 3000).
bool IsShownTime(const icaltimetype& time) {
  return ical::IsWholeTime(time) && ical::CalendarDateOf(time);
}

icaltimetype AddDays(icaltimetype time, int days) {
  icaltime_adjust(&time, days, 0, 0, 0);
  return time;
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
  std::vector<icalrecurrencetype> rules;
  std::vector<icaltimetype> rdates;
  std::vector<icaltimetype> exdates;
  RepeatChoice choice = RepeatChoice::Never;
  std::string description;
};

// Where one rule was last walked: every occurrence in [from, to] (dates in
// the rule's own calendar), and the iterator that can go on from there.
struct RuleWalk {
  bool filled = false;
  icaltimetype from{};
  icaltimetype to{};
  std::vector<icaltimetype> times;
  ical::RecurIterator iterator;
  icaltimetype pending{};  // returned by the iterator after to; null when it ended
  bool counted = false;    // a COUNT rule: times holds all of it, walked once
};

// Days walked beyond those asked for, so that the next day's asking goes on
// from the walk instead of starting a new one. Short ahead, where the next
// asking steps on anyway, and a week back, where going back a day would
// otherwise start every rule's walk again; a daily rule pays each of them at
// the first showing.
constexpr int kPadBefore = 7;
constexpr int kPadAfter = 2;

icaltimetype WalkStart(const icaltimetype& date, const icaltimetype& start) {
  icaltimetype from = date;
  if (!icaltime_is_date(start)) {
    from.is_date = 0;
    from.hour = from.minute = from.second = 0;
    from.zone = start.zone;
  }
  return from;
}

void Step(RuleWalk& walk, const Series& series, const icaltimetype& to) {
  int steps = 0;
  while (!icaltime_is_null_time(walk.pending) &&
         icaltime_compare_date_only(walk.pending, to) <= 0) {
    walk.times.push_back(walk.pending);
    if (++steps > kMaxRuleSteps) {
      // Stopped short: the walk covers only what it reached.
      walk.to = walk.pending;
      walk.pending = icaltime_null_time();
      return;
    }
    walk.pending = icalrecur_iterator_next(walk.iterator.get());
    if (!ical::HasZone(walk.pending)) walk.pending.zone = series.start.zone;
  }
  walk.to = to;
}

void FillCounted(RuleWalk& walk, const Series& series, const icalrecurrencetype& rule) {
  walk.counted = true;
  walk.filled = true;
  ical::RecurIterator iterator(icalrecur_iterator_new(rule, series.start));
  if (!iterator) return;
  for (int n = 0; n < kMaxCountedOccurrences; ++n) {
    icaltimetype time = icalrecur_iterator_next(iterator.get());
    if (icaltime_is_null_time(time)) break;
    if (!ical::HasZone(time)) time.zone = series.start.zone;
    walk.times.push_back(time);
  }
}

// The rule's occurrences with dates in [from, to], walked as little as it can.
void Walk(RuleWalk& walk, const Series& series, const icalrecurrencetype& rule,
          const icaltimetype& from, const icaltimetype& to, std::vector<icaltimetype>& out) {
  if (rule.count != 0) {
    if (!walk.filled) FillCounted(walk, series, rule);
  } else if (!walk.filled || icaltime_compare_date_only(from, walk.from) < 0 ||
             icaltime_compare_date_only(to, walk.to) > 0) {
    const icaltimetype newFrom = AddDays(from, -kPadBefore);
    const icaltimetype newTo = AddDays(to, kPadAfter);
    const bool onward = walk.filled && walk.iterator &&
                        icaltime_compare_date_only(from, walk.from) >= 0 &&
                        icaltime_compare_date_only(from, AddDays(walk.to, kPadAfter)) <= 0;
    if (onward) {
      // Forward a little: go on from where the walk stopped.
      walk.times.erase(std::remove_if(walk.times.begin(), walk.times.end(),
                                      [&](const icaltimetype& t) {
                                        return icaltime_compare_date_only(t, newFrom) < 0;
                                      }),
                       walk.times.end());
      if (icaltime_compare_date_only(newFrom, walk.from) > 0) walk.from = newFrom;
      Step(walk, series, newTo);
    } else {
      walk.filled = true;
      walk.times.clear();
      walk.from = newFrom;
      walk.iterator.reset(icalrecur_iterator_new(rule, series.start));
      walk.pending = icaltime_null_time();
      if (walk.iterator) {
        if (icaltime_compare_date_only(newFrom, series.start) > 0) {
          icalrecur_iterator_set_start(walk.iterator.get(), WalkStart(newFrom, series.start));
        }
        walk.pending = icalrecur_iterator_next(walk.iterator.get());
        if (!ical::HasZone(walk.pending)) walk.pending.zone = series.start.zone;
        while (!icaltime_is_null_time(walk.pending) &&
               icaltime_compare_date_only(walk.pending, newFrom) < 0) {
          walk.pending = icalrecur_iterator_next(walk.iterator.get());
          if (!ical::HasZone(walk.pending)) walk.pending.zone = series.start.zone;
        }
      }
      Step(walk, series, newTo);
    }
  }
  const auto first = std::lower_bound(
      walk.times.begin(), walk.times.end(), from,
      [](const icaltimetype& t, const icaltimetype& f) { return icaltime_compare_date_only(t, f) < 0; });
  for (auto it = first; it != walk.times.end() && icaltime_compare_date_only(*it, to) <= 0; ++it) {
    out.push_back(*it);
  }
}

}  // namespace

// The store's VEVENTs as read for listing, and the walks of their rules,
// for one generation of the calendar.
struct OccurrenceCache {
  uint64_t generation = ~uint64_t{0};
  std::vector<Series> series;
  std::vector<std::vector<RuleWalk>> walks;  // by series, by rule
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
    if (!IsShownTime(s.start)) continue;
    s.allDay = icaltime_is_date(s.start);
    if (s.allDay) {
      const icaltimetype end = icalcomponent_get_dtend(c);
      if (IsShownTime(end)) {
        s.spanDays = std::clamp(ical::DaysBetween(s.start, end), 1, kMaxSpanDays);
      }
    }
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
      s.exception = true;
      s.recurrenceId = icalcomponent_get_recurrenceid(c);
      cache.replaced.emplace(s.uid, s.recurrenceId);
      if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) continue;  // a day taken out
    } else if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED) {
      continue;
    }
    std::string refusal;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype rule = icalproperty_get_rrule(p);
      const std::string why = RuleRefusal(rule);
      if (!why.empty()) refusal = why;
      s.rules.push_back(rule);
    }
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
    const icalrecurrencetype* rule = s.rules.size() == 1 && s.rdates.empty() ? &s.rules[0] : nullptr;
    if (s.rules.size() > 1 || !s.rdates.empty()) {
      s.choice = RepeatChoice::Custom;
      s.description = "Repeats (custom rule from import)";
    } else {
      s.choice = ChoiceOfRule(rule, s.start);
      s.description = RepeatDescription(rule, s.start);
    }
    cache.series.push_back(std::move(s));
  }
  cache.walks.resize(cache.series.size());
  for (std::size_t i = 0; i < cache.series.size(); ++i) cache.walks[i].resize(cache.series[i].rules.size());
}

OccurrenceCache& CacheOf(const EventsStore& store) {
  if (!store.cache) store.cache = std::make_shared<OccurrenceCache>();
  OccurrenceCache& cache = *store.cache;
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
  if (std::optional<icaltimetype> day = ical::IcalDateOf(date)) return *day;
  const calendar::Date other = onward ? calendar::Date{date.year, 3, 1} : calendar::Date{date.year, 2, 28};
  return ical::IcalDateOf(other).value_or(icaltime_null_date());
}

void Emit(const Series& series, const icaltimetype& time, const icaltimetype& from,
          const icaltimetype& to, const ical::LocalZone& zone, std::vector<Occurrence>& out) {
  const icaltimetype local = zone.ToLocal(time);
  const std::optional<calendar::Date> original =
      ical::CalendarDateOf(series.exception ? zone.ToLocal(series.recurrenceId) : local);
  for (int k = 0; k < (series.allDay ? series.spanDays : 1); ++k) {
    const icaltimetype day = k == 0 ? local : AddDays(local, k);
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
    const icaltimetype walkFrom = AddDays(first, -1 - (series.spanDays - 1));
    const icaltimetype walkTo = AddDays(last, 1);
    if (icaltime_compare_date_only(series.start, walkTo) > 0) continue;
    times.clear();
    if (series.rules.empty() || icaltime_compare_date_only(series.start, walkFrom) >= 0) {
      times.push_back(series.start);  // the start is an occurrence, matching the rule or not
    }
    for (std::size_t r = 0; r < series.rules.size(); ++r) {
      const icalrecurrencetype& rule = series.rules[r];
      if (rule.count == 0 && !icaltime_is_null_time(rule.until) &&
          icaltime_compare_date_only(rule.until, walkFrom) < 0) {
        continue;  // ended before these days
      }
      Walk(cache.walks[i][r], series, rule, walkFrom, walkTo, times);
    }
    for (const icaltimetype& time : series.rdates) {
      if (icaltime_compare_date_only(time, walkFrom) >= 0 && icaltime_compare_date_only(time, walkTo) <= 0) {
        times.push_back(time);
      }
    }
    std::sort(times.begin(), times.end(),
              [](const icaltimetype& a, const icaltimetype& b) { return icaltime_compare(a, b) < 0; });
    for (std::size_t t = 0; t < times.size(); ++t) {
      if (t > 0 && ical::SameOccurrence(times[t - 1], times[t])) continue;  // from two rules: once
      if (!series.exception && (Excluded(series, times[t]) || Replaced(cache, series, times[t]))) continue;
      Emit(series, times[t], first, last, zone, out);
    }
  }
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
  return CacheOf(store).problems;
}

}  // namespace notes
