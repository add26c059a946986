#include "notes/occurrences.h"

#include <algorithm>
#include <cstdint>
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

// A rule as the file holds it. libical's parsed form of a rule takes some
// 3 KB, and each of its iterators as much again: a thousand rules kept
// parsed would double the program's memory. The text is parsed again when a
// walk goes on, which costs less than one step of the walk.
struct StoredRule {
  std::string text;  // the RRULE's value as libical writes it
  bool counted = false;
  icaltimetype until{};

  explicit StoredRule(const icalrecurrencetype& rule)
      : counted(rule.count != 0), until(rule.until) {
    icalrecurrencetype copy = rule;
    if (const ical::Buffer written{icalrecurrencetype_as_string_r(&copy)}) text = written.get();
  }
  icalrecurrencetype Parsed() const { return icalrecurrencetype_from_string(text.c_str()); }
};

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

// An occurrence as a walk keeps it: a fifth of libical's time, whose zone
// and daylight mark are those of the rule's start, as its iterator gives them.
struct WalkTime {
  std::int16_t year;
  std::int8_t month, day, hour, minute, second;
  bool isDate;
};

WalkTime Packed(const icaltimetype& t) {
  return WalkTime{static_cast<std::int16_t>(t.year), static_cast<std::int8_t>(t.month),
                  static_cast<std::int8_t>(t.day),   static_cast<std::int8_t>(t.hour),
                  static_cast<std::int8_t>(t.minute), static_cast<std::int8_t>(t.second),
                  t.is_date != 0};
}

icaltimetype Unpacked(const WalkTime& w, const icaltimetype& start) {
  icaltimetype t = start;
  t.year = w.year;
  t.month = w.month;
  t.day = w.day;
  t.hour = w.hour;
  t.minute = w.minute;
  t.second = w.second;
  t.is_date = w.isDate ? 1 : 0;
  return t;
}

// Where one rule was last walked: every occurrence in [from, to] (dates in
// the rule's own calendar). No iterator is kept between listings (see
// StoredRule): going on starts a new one where the walk stopped.
struct RuleWalk {
  bool filled = false;
  icaltimetype from{};
  icaltimetype to{};
  std::vector<WalkTime> times;
  bool ended = false;    // no occurrence after to (or the walk stopped short)
  bool counted = false;  // a COUNT rule: times holds all of it, walked once
  int ahead = 0;         // days walked past the last day asked for
  int behind = 0;        // days walked before it, going back
};

// Days walked beyond those asked for, so that the next day's asking goes on
// from the walk instead of starting a new one. At first short ahead and a
// week back; each time the walk is asked to go on the same way, twice as
// far, up to four months (or 64 occurrences) ahead and four weeks back, so
// that day after day a new iterator is started once in two months' steps,
// and the first showing walks no more than it did.
constexpr int kPadBefore = 7;
constexpr int kPadAfter = 2;
constexpr int kMostAhead = 128;
constexpr int kMostBehind = 28;
// Occurrences a walk goes past the day asked for at most, so that a rule
// of many a day keeps no month of them.
constexpr int kMostAheadTimes = 64;

icaltimetype WalkStart(const icaltimetype& date, const icaltimetype& start) {
  icaltimetype from = date;
  if (!icaltime_is_date(start)) {
    from.is_date = 0;
    from.hour = from.minute = from.second = 0;
    from.zone = start.zone;
  }
  return from;
}

icaltimetype NextOf(icalrecur_iterator* iterator, const Series& series) {
  icaltimetype time = icalrecur_iterator_next(iterator);
  if (!ical::HasZone(time)) time.zone = series.start.zone;
  return time;
}

bool Before(const icaltimetype& a, const icaltimetype& b) { return icaltime_compare_date_only(a, b) < 0; }

// How a walk of a stretch of days ended.
struct SpanEnd {
  icaltimetype to{};   // every occurrence up to this day was taken (the day before the next)
  bool ended = false;  // the rule has none after it, or could not be walked further
};

// The rule's occurrences with dates in [from, to], by a new iterator started
// near from, appended to out. With aheadOf set, stops after kMostAheadTimes
// occurrences past that day, at the end of a day.
SpanEnd WalkSpan(const Series& series, const StoredRule& stored, const icaltimetype& from,
                 const icaltimetype& to, std::vector<WalkTime>& out,
                 const icaltimetype* aheadOf = nullptr) {
  SpanEnd end{to, false};
  ical::RecurIterator iterator(icalrecur_iterator_new(stored.Parsed(), series.start));
  if (!iterator) return SpanEnd{to, true};
  if (Before(series.start, from)) icalrecur_iterator_set_start(iterator.get(), WalkStart(from, series.start));
  icaltimetype pending = NextOf(iterator.get(), series);
  while (!icaltime_is_null_time(pending) && Before(pending, from)) pending = NextOf(iterator.get(), series);
  int steps = 0;
  int past = 0;
  while (!icaltime_is_null_time(pending) && !Before(to, pending)) {
    if (aheadOf && Before(*aheadOf, pending) && ++past > kMostAheadTimes &&
        Before(Unpacked(out.back(), series.start), pending)) {
      return SpanEnd{AddDays(pending, -1), false};  // all of the days before it taken
    }
    out.push_back(Packed(pending));
    if (++steps > kMaxRuleSteps) return SpanEnd{pending, true};  // stopped short: no further
    pending = NextOf(iterator.get(), series);
  }
  end.ended = icaltime_is_null_time(pending);
  // None before the next: a rule of a month or a year needs no walk till then.
  if (!end.ended) end.to = AddDays(pending, -1);
  return end;
}

void FillCounted(RuleWalk& walk, const Series& series, const StoredRule& stored) {
  walk.counted = true;
  walk.filled = true;
  ical::RecurIterator iterator(icalrecur_iterator_new(stored.Parsed(), series.start));
  if (!iterator) return;
  for (int n = 0; n < kMaxCountedOccurrences; ++n) {
    const icaltimetype time = NextOf(iterator.get(), series);
    if (icaltime_is_null_time(time)) break;
    walk.times.push_back(Packed(time));
  }
}

void Restart(RuleWalk& walk, const Series& series, const StoredRule& stored,
             const icaltimetype& from, const icaltimetype& to) {
  walk = RuleWalk{};
  walk.filled = true;
  walk.ahead = kPadAfter;
  walk.behind = kPadBefore;
  walk.from = AddDays(from, -kPadBefore);
  const SpanEnd end = WalkSpan(series, stored, walk.from, AddDays(to, kPadAfter), walk.times);
  walk.to = end.to;
  walk.ended = end.ended;
}

// On from the walk's last day to beyond to, dropping what lies far behind.
void GoOn(RuleWalk& walk, const Series& series, const StoredRule& stored,
          const icaltimetype& from, const icaltimetype& to) {
  walk.ahead = std::min(walk.ahead * 2, kMostAhead);
  const icaltimetype keepFrom = AddDays(from, -kPadBefore);
  walk.times.erase(std::remove_if(walk.times.begin(), walk.times.end(),
                                  [&](const WalkTime& t) {
                                    return Before(Unpacked(t, series.start), keepFrom);
                                  }),
                   walk.times.end());
  if (Before(walk.from, keepFrom)) walk.from = keepFrom;
  const icaltimetype newTo = AddDays(to, walk.ahead);
  if (walk.ended) {
    walk.to = newTo;
    return;
  }
  const SpanEnd end = WalkSpan(series, stored, AddDays(walk.to, 1), newTo, walk.times, &to);
  walk.to = end.to;
  walk.ended = end.ended;
}

// Back from the walk's first day to before from, dropping what lies far ahead.
void GoBack(RuleWalk& walk, const Series& series, const StoredRule& stored,
            const icaltimetype& from, const icaltimetype& to) {
  walk.behind = std::min(walk.behind * 2, kMostBehind);
  const icaltimetype newFrom = AddDays(from, -walk.behind);
  std::vector<WalkTime> earlier;
  const SpanEnd end = WalkSpan(series, stored, newFrom, AddDays(walk.from, -1), earlier);
  if (end.ended && Before(end.to, AddDays(walk.from, -1))) {
    Restart(walk, series, stored, from, to);  // stopped short: walk these days alone
    return;
  }
  const icaltimetype keepTo = AddDays(to, kMostAhead);
  if (Before(keepTo, walk.to)) {
    walk.times.erase(std::remove_if(walk.times.begin(), walk.times.end(),
                                    [&](const WalkTime& t) {
                                      return Before(keepTo, Unpacked(t, series.start));
                                    }),
                     walk.times.end());
    walk.to = keepTo;
    walk.ended = false;
  }
  walk.times.insert(walk.times.begin(), earlier.begin(), earlier.end());
  walk.from = newFrom;
  walk.ahead = kPadAfter;
}

// The rule's occurrences with dates in [from, to], walked as little as it can.
void Walk(RuleWalk& walk, const Series& series, const StoredRule& stored,
          const icaltimetype& from, const icaltimetype& to, std::vector<icaltimetype>& out) {
  if (stored.counted) {
    if (!walk.filled) FillCounted(walk, series, stored);
  } else if (!walk.filled || Before(from, walk.from) || Before(walk.to, to)) {
    const bool onward =
        walk.filled && !Before(from, walk.from) && !Before(AddDays(walk.to, kPadAfter), from);
    const bool back = walk.filled && Before(from, walk.from) && !Before(to, AddDays(walk.from, -1)) &&
                      !Before(walk.to, to);
    if (onward) {
      GoOn(walk, series, stored, from, to);
    } else if (back) {
      GoBack(walk, series, stored, from, to);
    } else {
      Restart(walk, series, stored, from, to);
    }
  }
  const auto first = std::lower_bound(
      walk.times.begin(), walk.times.end(), from,
      [&](const WalkTime& t, const icaltimetype& f) { return Before(Unpacked(t, series.start), f); });
  for (auto it = first; it != walk.times.end(); ++it) {
    const icaltimetype time = Unpacked(*it, series.start);
    if (Before(to, time)) break;
    out.push_back(time);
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
    std::optional<icalrecurrencetype> firstRule;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype rule = icalproperty_get_rrule(p);
      if (!firstRule) firstRule = rule;
      const std::string why = RuleRefusal(rule);
      if (!why.empty()) refusal = why;
      s.rules.emplace_back(rule);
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
      const StoredRule& rule = series.rules[r];
      if (!rule.counted && !icaltime_is_null_time(rule.until) &&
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
