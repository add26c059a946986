#include "exchange/import_series.h"

#include <algorithm>

#include "exchange/ical_handles.h"
#include "exchange/ical_times.h"
#include "exchange/import_limits.h"
#include "notes/events_dates.h"
#include "notes/events_limits.h"

namespace exchange {

namespace {

class Finder {
 public:
  Finder(icalcomponent* master, const std::vector<icalcomponent*>& changedDays, const Period& period,
         const LocalZone& zone)
      : master_(master), changedDays_(changedDays), period_(period), zone_(zone),
        start_(icalcomponent_get_dtstart(master)), span_(SpanDays(master)) {}

  FirstShown Find(long& totalSteps) {
    if (Counts(start_)) Consider(start_, span_);
    for (icalproperty* p = icalcomponent_get_first_property(master_, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(master_, ICAL_RRULE_PROPERTY)) {
      const SeriesShown walked = WalkRule(icalproperty_get_rrule(p), totalSteps);
      if (walked != SeriesShown::Within) {
        first_.shown = walked;
        return first_;
      }
    }
    for (icalproperty* p = icalcomponent_get_first_property(master_, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master_, ICAL_RDATE_PROPERTY)) {
      const icaltimetype time = RdateTime(p, master_, start_);
      if (!icaltime_is_null_time(time) && Counts(time)) Consider(time, span_);
    }
    for (icalcomponent* changed : changedDays_) {
      if (icalcomponent_get_status(changed) == ICAL_STATUS_CANCELLED) continue;
      Consider(icalcomponent_get_dtstart(changed), SpanDays(changed));
    }
    if (!found_) first_.shown = SeriesShown::Outside;
    return first_;
  }

 private:
  // An occurrence of the rule that is neither taken out nor replaced.
  bool Counts(const icaltimetype& time) const {
    for (icalproperty* p = icalcomponent_get_first_property(master_, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master_, ICAL_EXDATE_PROPERTY)) {
      const icaltimetype excluded = icalproperty_get_datetime_with_component(p, master_);
      if (!icaltime_is_null_time(excluded) && SameOccurrence(time, excluded)) return false;
    }
    for (icalcomponent* changed : changedDays_) {
      if (SameOccurrence(icalcomponent_get_recurrenceid(changed), time)) return false;
    }
    return true;
  }

  // True when the occurrence shows within the period.
  bool Consider(const icaltimetype& time, int span) {
    if (icaltime_is_null_time(time) || !IsWholeTime(time)) return false;
    const icaltimetype local = zone_.ToLocal(time);
    const calendar::Date date = DateOf(local);
    if (!IsWholeTime(local) || !calendar::IsCalendarDate(date)) return false;
    if (period_.to < date || calendar::AddDays(date, span - 1) < period_.from) return false;
    const calendar::Date shownOn = std::max(date, period_.from);
    if (!found_ || shownOn < first_.date ||
        (shownOn == first_.date && icaltime_compare(local, first_.local) < 0)) {
      first_.date = shownOn;
      first_.local = local;
    }
    found_ = true;
    first_.shown = SeriesShown::Within;
    return true;
  }

  // Walks the rule until it shows within the period or passes it. Within
  // stands for "go on": nothing stopped the walk.
  SeriesShown WalkRule(const icalrecurrencetype& rule, long& totalSteps) {
    const RecurIterator walk(icalrecur_iterator_new(rule, start_));
    if (!walk) return SeriesShown::Within;  // a rule libical cannot follow: the start alone
    if (rule.count == 0) {
      // Straight to the days before the period an occurrence may last from,
      // in the start's own zone.
      icaltimetype from = icaltime_null_time();
      from.year = period_.from.year;
      from.month = period_.from.month;
      from.day = period_.from.day;
      icaltime_adjust(&from, -span_, 0, 0, 0);
      from.is_date = icaltime_is_date(start_);
      from = icaltime_is_date(start_) ? from : zone_.FromLocal(from, start_);
      if (icaltime_compare(from, start_) > 0) icalrecur_iterator_set_start(walk.get(), from);
    }
    for (int steps = 0;; ++steps) {
      icaltimetype time = icalrecur_iterator_next(walk.get());
      if (icaltime_is_null_time(time)) return SeriesShown::Within;
      if (steps >= kMaxRuleSteps) return SeriesShown::TooOften;
      if (++totalSteps > kMaxTotalRuleSteps) return SeriesShown::TooManySteps;
      if (!HasZone(time)) time.zone = start_.zone;
      if (period_.to < DateOf(zone_.ToLocal(time))) return SeriesShown::Within;
      if (Counts(time) && Consider(time, span_)) return SeriesShown::Within;
    }
  }

  icalcomponent* master_;
  const std::vector<icalcomponent*>& changedDays_;
  const Period& period_;
  const LocalZone& zone_;
  const icaltimetype start_;
  const int span_;
  bool found_ = false;
  FirstShown first_;
};

}  // namespace

int SpanDays(icalcomponent* event) {
  const icaltimetype start = icalcomponent_get_dtstart(event);
  if (!icaltime_is_date(start)) return 1;
  const icaltimetype end = icalcomponent_get_dtend(event);
  if (icaltime_is_null_time(end) || !IsWholeTime(end)) return 1;
  return std::clamp(notes::DaysBetween(start, end), 1, notes::kMaxSpanDays);
}

FirstShown FindFirstShown(icalcomponent* master, const std::vector<icalcomponent*>& changedDays,
                          const Period& period, const LocalZone& zone, long& totalSteps) {
  return Finder(master, changedDays, period, zone).Find(totalSteps);
}

}  // namespace exchange
