/*
 * Finds out whether and when a repeating event shows within a period, without storing its
 * occurrences. WalkOccurrences hands the component to a Walker, which passes candidates through
 * Counts and ShownLocal and gives the survivors to a callback. FindFirstShown uses that walk to
 * keep the earliest hit, then weighs the changed days against it by the same ShownLocal test. The
 * caller owns totalSteps and must carry it from one series to the next, or the limit for the whole
 * file has no effect.
 */
#include "exchange/import_series.h"

#include <algorithm>

#include "exchange/import_limits.h"
#include "ical/dates.h"
#include "ical/owners.h"
#include "ical/times.h"
#include "notes/events_limits.h"

namespace exchange {

namespace {

// The local start of an occurrence that shows on a day of the period, else
// a null time.
icaltimetype ShownLocal(const icaltimetype& time, int span, const calendar::Period& period,
                        const ical::LocalZone& zone) {
  // The time is checked before the conversion and again after it, because going to local time can
  // change the day and even the year.
  if (icaltime_is_null_time(time) || !ical::IsWholeTime(time)) return icaltime_null_time();
  const icaltimetype local = zone.ToLocal(time);
  const calendar::Date date = ical::DateOf(local);
  if (!ical::IsWholeTime(local) || !calendar::IsCalendarDate(date)) return icaltime_null_time();
  // The last day is the start plus span - 1. With a span of 3, a start on 9 March lasts to 11
  // March and shows in a period from 11 March; a start on 8 March does not.
  if (period.to < date || calendar::AddDays(date, span - 1) < period.from) {
    return icaltime_null_time();
  }
  return local;
}

// Holds the replaced times, the period and the zone by reference, so it must not outlive the call
// that made it.
class Walker {
 public:
  Walker(icalcomponent* component, const std::vector<icaltimetype>& replaced,
         const calendar::Period& period, const ical::LocalZone& zone)
      : component_(component), replaced_(replaced), period_(period), zone_(zone),
        start_(icalcomponent_get_dtstart(component)), span_(SpanDays(component)) {}

  // The start is offered here and may come again from a rule, so the callback must bear the same
  // occurrence twice. Its false is ignored for the start: a rule is still walked after it. A limit
  // passed in a rule ends the whole walk, but what the callback has already received stays with
  // it.
  WalkEnd Walk(long& totalSteps, const ShownOccurrence& shown) {
    if (Counts(start_)) Offer(start_, shown);
    for (icalproperty* p = icalcomponent_get_first_property(component_, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(component_, ICAL_RRULE_PROPERTY)) {
      const WalkEnd end = WalkRule(icalproperty_get_rrule(p), totalSteps, shown);
      if (end != WalkEnd::Done) return end;
    }
    for (icalproperty* p = icalcomponent_get_first_property(component_, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(component_, ICAL_RDATE_PROPERTY)) {
      const icaltimetype time = ical::RdateTime(p, component_, start_);
      if (!icaltime_is_null_time(time) && Counts(time)) Offer(time, shown);
    }
    return WalkEnd::Done;
  }

 private:
  // An occurrence that is neither taken out nor replaced.
  bool Counts(const icaltimetype& time) const {
    for (icalproperty* p = icalcomponent_get_first_property(component_, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(component_, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype excluded = icalproperty_get_datetime_with_component(p, component_);
      if (!icaltime_is_null_time(excluded) && ical::SameOccurrence(time, excluded)) return false;
    }
    // A changed day has a component of its own with its own start, so its original place in the
    // series must not count as well.
    return std::none_of(replaced_.begin(), replaced_.end(),
                        [&time](const icaltimetype& r) { return ical::SameOccurrence(r, time); });
  }

  // False when the walk is to stop.
  bool Offer(const icaltimetype& time, const ShownOccurrence& shown) const {
    // An occurrence outside the period returns true without reaching the callback, so a rule walk
    // goes on through the days before the period.
    const icaltimetype local = ShownLocal(time, span_, period_, zone_);
    return icaltime_is_null_time(local) || shown(time, local);
  }

  WalkEnd WalkRule(const icalrecurrencetype& rule, long& totalSteps, const ShownOccurrence& shown) {
    const ical::RecurIterator walk(icalrecur_iterator_new(rule, start_));
    if (!walk) return WalkEnd::Done;  // a rule libical cannot follow: the start alone
    // A rule with a COUNT has to run from its real start, since the occurrences before the period
    // use up part of the count.
    if (rule.count == 0) {
      // Straight to the days before the period an occurrence may last from,
      // in the start's own zone.
      icaltimetype from = icaltime_null_time();
      from.year = period_.from.year;
      from.month = period_.from.month;
      from.day = period_.from.day;
      // Going back the full span leaves a day to spare: for a period from 10 March and a span of 3
      // the walk begins on 7 March, though a start on 8 March is the first that can reach the
      // period.
      icaltime_adjust(&from, -span_, 0, 0, 0);
      from.is_date = icaltime_is_date(start_);
      from = icaltime_is_date(start_) ? from : zone_.FromLocal(from, start_);
      // Moves the walk forward only: a series that starts later than this keeps its own start.
      if (icaltime_compare(from, start_) > 0) icalrecur_iterator_set_start(walk.get(), from);
    }
    for (int steps = 0;; ++steps) {
      icaltimetype time = icalrecur_iterator_next(walk.get());
      if (icaltime_is_null_time(time)) return WalkEnd::Done;
      // Tested after the null check, so a rule that ends after exactly kMaxRuleSteps occurrences
      // is still Done; one more makes it TooOften.
      if (steps >= kMaxRuleSteps) return WalkEnd::TooOften;
      if (++totalSteps > kMaxTotalRuleSteps) return WalkEnd::TooManySteps;
      if (!ical::HasZone(time)) time.zone = start_.zone;
      // Occurrences come in ascending order, so the first one past the period ends the rule.
      // Without this a rule with no end would run on to the step limit.
      if (period_.to < ical::DateOf(zone_.ToLocal(time))) return WalkEnd::Done;
      if (Counts(time) && !Offer(time, shown)) return WalkEnd::Done;
    }
  }

  icalcomponent* component_;
  const std::vector<icaltimetype>& replaced_;
  const calendar::Period& period_;
  const ical::LocalZone& zone_;
  const icaltimetype start_;
  const int span_;
};

}  // namespace

// An all-day DTEND names the day after the last one, so 5 March to 8 March gives 3. An end on or
// before the start still counts as 1 day.
int SpanDays(icalcomponent* event) {
  const icaltimetype start = icalcomponent_get_dtstart(event);
  if (!icaltime_is_date(start)) return 1;
  const icaltimetype end = icalcomponent_get_dtend(event);
  if (icaltime_is_null_time(end) || !ical::IsWholeTime(end)) return 1;
  return std::clamp(ical::DaysBetween(start, end), 1, notes::kMaxSpanDays);
}

WalkEnd WalkOccurrences(icalcomponent* component, const std::vector<icaltimetype>& replaced,
                        const calendar::Period& period, const ical::LocalZone& zone,
                        long& totalSteps, const ShownOccurrence& shown) {
  return Walker(component, replaced, period, zone).Walk(totalSteps, shown);
}

FirstShown FindFirstShown(icalcomponent* master, const std::vector<icalcomponent*>& changedDays,
                          const calendar::Period& period, const ical::LocalZone& zone,
                          long& totalSteps) {
  FirstShown first;
  bool found = false;
  const auto earliest = [&](const icaltimetype& local) {
    // An occurrence already running when the period opens counts from the period's first day. For
    // a period from 10 March, all-day events begun on 8 and 9 March both give 10 March, and the
    // earlier local start then decides.
    const calendar::Date shownOn = std::max(ical::DateOf(local), period.from);
    if (!found || shownOn < first.date ||
        (shownOn == first.date && icaltime_compare(local, first.local) < 0)) {
      first.date = shownOn;
      first.local = local;
    }
    found = true;
  };
  // Cancelled changed days are included here, so their occurrences drop out of the series, and the
  // loop below does not bring them back.
  std::vector<icaltimetype> replaced;
  for (icalcomponent* changed : changedDays) replaced.push_back(icalcomponent_get_recurrenceid(changed));
  // Each rule only until it shows within the period: its first time there.
  const WalkEnd end = WalkOccurrences(master, replaced, period, zone, totalSteps,
                                      [&](const icaltimetype&, const icaltimetype& local) {
                                        earliest(local);
                                        return false;
                                      });
  if (end == WalkEnd::TooOften) first.shown = SeriesShown::TooOften;
  if (end == WalkEnd::TooManySteps) first.shown = SeriesShown::TooManySteps;
  // After a limit the date may already be filled from an earlier hit, but it has meaning only when
  // shown is Within.
  if (end != WalkEnd::Done) return first;
  for (icalcomponent* changed : changedDays) {
    if (icalcomponent_get_status(changed) == ICAL_STATUS_CANCELLED) continue;
    // A changed day is judged by its own start and length, so one moved into the period makes the
    // series show even if no other occurrence does.
    const icaltimetype local =
        ShownLocal(icalcomponent_get_dtstart(changed), SpanDays(changed), period, zone);
    if (!icaltime_is_null_time(local)) earliest(local);
  }
  first.shown = found ? SeriesShown::Within : SeriesShown::Outside;
  return first;
}

}  // namespace exchange
