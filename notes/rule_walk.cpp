#include "notes/rule_walk.h"

#include <algorithm>

#include "ical/dates.h"
#include "ical/times.h"
#include "notes/events_limits.h"

namespace notes {

StoredRule::StoredRule(const icalrecurrencetype& rule) : counted(rule.count != 0), until(rule.until) {
  icalrecurrencetype copy = rule;
  if (const ical::Buffer written{icalrecurrencetype_as_string_r(&copy)}) text = written.get();
}

icalrecurrencetype StoredRule::Parsed() const { return icalrecurrencetype_from_string(text.c_str()); }

namespace {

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

icaltimetype NextOf(icalrecur_iterator* iterator, const icaltimetype& start) {
  icaltimetype time = icalrecur_iterator_next(iterator);
  if (!ical::HasZone(time)) time.zone = start.zone;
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
SpanEnd WalkSpan(const icaltimetype& start, const StoredRule& stored, const icaltimetype& from,
                 const icaltimetype& to, std::vector<WalkTime>& out,
                 const icaltimetype* aheadOf = nullptr) {
  SpanEnd end{to, false};
  ical::RecurIterator iterator(icalrecur_iterator_new(stored.Parsed(), start));
  if (!iterator) return SpanEnd{to, true};
  if (Before(start, from)) icalrecur_iterator_set_start(iterator.get(), WalkStart(from, start));
  icaltimetype pending = NextOf(iterator.get(), start);
  while (!icaltime_is_null_time(pending) && Before(pending, from)) pending = NextOf(iterator.get(), start);
  int steps = 0;
  int past = 0;
  while (!icaltime_is_null_time(pending) && !Before(to, pending)) {
    if (aheadOf && Before(*aheadOf, pending) && ++past > kMostAheadTimes &&
        Before(Unpacked(out.back(), start), pending)) {
      return SpanEnd{ical::AddDays(pending, -1), false};  // all of the days before it taken
    }
    out.push_back(Packed(pending));
    if (++steps > kMaxRuleSteps) return SpanEnd{pending, true};  // stopped short: no further
    pending = NextOf(iterator.get(), start);
  }
  end.ended = icaltime_is_null_time(pending);
  // None before the next: a rule of a month or a year needs no walk till then.
  if (!end.ended) end.to = ical::AddDays(pending, -1);
  return end;
}

void FillCounted(RuleWalk& walk, const icaltimetype& start, const StoredRule& stored) {
  walk.counted = true;
  walk.filled = true;
  ical::RecurIterator iterator(icalrecur_iterator_new(stored.Parsed(), start));
  if (!iterator) return;
  for (int n = 0; n < kMaxCountedOccurrences; ++n) {
    const icaltimetype time = NextOf(iterator.get(), start);
    if (icaltime_is_null_time(time)) break;
    walk.times.push_back(Packed(time));
  }
}

void Restart(RuleWalk& walk, const icaltimetype& start, const StoredRule& stored,
             const icaltimetype& from, const icaltimetype& to) {
  walk = RuleWalk{};
  walk.filled = true;
  walk.ahead = kPadAfter;
  walk.behind = kPadBefore;
  walk.from = ical::AddDays(from, -kPadBefore);
  const SpanEnd end = WalkSpan(start, stored, walk.from, ical::AddDays(to, kPadAfter), walk.times);
  walk.to = end.to;
  walk.ended = end.ended;
}

// On from the walk's last day to beyond to, dropping what lies far behind.
void GoOn(RuleWalk& walk, const icaltimetype& start, const StoredRule& stored,
          const icaltimetype& from, const icaltimetype& to) {
  walk.ahead = std::min(walk.ahead * 2, kMostAhead);
  const icaltimetype keepFrom = ical::AddDays(from, -kPadBefore);
  walk.times.erase(std::remove_if(walk.times.begin(), walk.times.end(),
                                  [&](const WalkTime& t) {
                                    return Before(Unpacked(t, start), keepFrom);
                                  }),
                   walk.times.end());
  if (Before(walk.from, keepFrom)) walk.from = keepFrom;
  const icaltimetype newTo = ical::AddDays(to, walk.ahead);
  if (walk.ended) {
    walk.to = newTo;
    return;
  }
  const SpanEnd end = WalkSpan(start, stored, ical::AddDays(walk.to, 1), newTo, walk.times, &to);
  walk.to = end.to;
  walk.ended = end.ended;
}

// Back from the walk's first day to before from, dropping what lies far ahead.
void GoBack(RuleWalk& walk, const icaltimetype& start, const StoredRule& stored,
            const icaltimetype& from, const icaltimetype& to) {
  walk.behind = std::min(walk.behind * 2, kMostBehind);
  const icaltimetype newFrom = ical::AddDays(from, -walk.behind);
  std::vector<WalkTime> earlier;
  const SpanEnd end = WalkSpan(start, stored, newFrom, ical::AddDays(walk.from, -1), earlier);
  if (end.ended && Before(end.to, ical::AddDays(walk.from, -1))) {
    Restart(walk, start, stored, from, to);  // stopped short: walk these days alone
    return;
  }
  const icaltimetype keepTo = ical::AddDays(to, kMostAhead);
  if (Before(keepTo, walk.to)) {
    walk.times.erase(std::remove_if(walk.times.begin(), walk.times.end(),
                                    [&](const WalkTime& t) {
                                      return Before(keepTo, Unpacked(t, start));
                                    }),
                     walk.times.end());
    walk.to = keepTo;
    walk.ended = false;
  }
  walk.times.insert(walk.times.begin(), earlier.begin(), earlier.end());
  walk.from = newFrom;
  walk.ahead = kPadAfter;
}

}  // namespace

// The rule's occurrences with dates in [from, to], walked as little as it can.
void Walk(RuleWalk& walk, const icaltimetype& start, const StoredRule& stored,
          const icaltimetype& from, const icaltimetype& to, std::vector<icaltimetype>& out) {
  if (stored.counted) {
    if (!walk.filled) FillCounted(walk, start, stored);
  } else if (!walk.filled || Before(from, walk.from) || Before(walk.to, to)) {
    const bool onward =
        walk.filled && !Before(from, walk.from) && !Before(ical::AddDays(walk.to, kPadAfter), from);
    const bool back = walk.filled && Before(from, walk.from) && !Before(to, ical::AddDays(walk.from, -1)) &&
                      !Before(walk.to, to);
    if (onward) {
      GoOn(walk, start, stored, from, to);
    } else if (back) {
      GoBack(walk, start, stored, from, to);
    } else {
      Restart(walk, start, stored, from, to);
    }
  }
  const auto first = std::lower_bound(
      walk.times.begin(), walk.times.end(), from,
      [&](const WalkTime& t, const icaltimetype& f) { return Before(Unpacked(t, start), f); });
  for (auto it = first; it != walk.times.end(); ++it) {
    const icaltimetype time = Unpacked(*it, start);
    if (Before(to, time)) break;
    out.push_back(time);
  }
}

}  // namespace notes
