// Listing repeating notes: one day, and a month move, with 1,000 rules
// (daily, weekly, monthly and yearly, begun between 1976 and 2026), 20 years
// after the last of them began, beside a plain libical expansion of the same
// rules from their starts.
#include <benchmark/benchmark.h>

#include <string>

#include "notes/events_file.h"
#include "notes/events_text.h"
#include "notes/occurrences.h"

using namespace notes;

namespace {

constexpr int kRules = 1000;
constexpr calendar::Date kDay{2046, 6, 15};

EventsStore MakeStore() {
  static const char* kRulesText[] = {"FREQ=DAILY", "FREQ=WEEKLY", "FREQ=MONTHLY", "FREQ=YEARLY"};
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
  for (int i = 0; i < kRules; ++i) {
    char start[32];
    std::snprintf(start, sizeof start, "%04d%02d%02dT%02d%02d00", 1976 + i * 50 / kRules, 1 + i % 12,
                  1 + i % 28, 6 + i % 14, (i % 4) * 15);
    text += "BEGIN:VEVENT\r\nUID:bench-" + std::to_string(i) + "\r\nSUMMARY:Note " + std::to_string(i) +
            "\r\nDTSTART:" + start + "\r\nRRULE:" + kRulesText[i % 4] + "\r\nEND:VEVENT\r\n";
  }
  text += "END:VCALENDAR\r\n";
  ParsedEvents parsed = ParseEventsText(text);
  if (!parsed.ok()) std::abort();
  EventsStore store;
  store.calendar = std::move(parsed.calendar);
  store.MarkChanged();
  return store;
}

// The first showing of the day: nothing walked yet.
void BM_EventsDayFirstShown(benchmark::State& state) {
  EventsStore store = MakeStore();
  for (auto _ : state) {
    store.MarkChanged();  // forgets every walk
    benchmark::DoNotOptimize(OccurrencesOn(store, kDay));
  }
}
BENCHMARK(BM_EventsDayFirstShown)->Unit(benchmark::kMillisecond);

// Moving day by day, as the schedule does: each iteration lists the next day.
void BM_EventsDayAfterDay(benchmark::State& state) {
  EventsStore store = MakeStore();
  calendar::Date day = kDay;
  benchmark::DoNotOptimize(OccurrencesOn(store, day));
  for (auto _ : state) {
    day = calendar::AddDays(day, 1);
    benchmark::DoNotOptimize(OccurrencesOn(store, day));
  }
}
BENCHMARK(BM_EventsDayAfterDay)->Unit(benchmark::kMillisecond);

// Moving back day by day (PgUp): each iteration lists the day before.
void BM_EventsDayBeforeDay(benchmark::State& state) {
  EventsStore store = MakeStore();
  calendar::Date day = kDay;
  benchmark::DoNotOptimize(OccurrencesOn(store, day));
  for (auto _ : state) {
    day = calendar::AddDays(day, -1);
    benchmark::DoNotOptimize(OccurrencesOn(store, day));
  }
}
BENCHMARK(BM_EventsDayBeforeDay)->Unit(benchmark::kMillisecond);

// A month moved to, its 31 days listed at once: the first time...
void BM_EventsMonthFirstShown(benchmark::State& state) {
  EventsStore store = MakeStore();
  for (auto _ : state) {
    store.MarkChanged();
    benchmark::DoNotOptimize(OccurrencesIn(store, {2046, 7, 1}, {2046, 7, 31}));
  }
}
BENCHMARK(BM_EventsMonthFirstShown)->Unit(benchmark::kMillisecond);

// ...and month after month.
void BM_EventsMonthAfterMonth(benchmark::State& state) {
  EventsStore store = MakeStore();
  calendar::YearMonth month{2046, 6};
  for (auto _ : state) {
    month = month.Next();
    benchmark::DoNotOptimize(
        OccurrencesIn(store, {month.year, month.month, 1}, {month.year, month.month, month.Days()}));
  }
}
BENCHMARK(BM_EventsMonthAfterMonth)->Unit(benchmark::kMillisecond);

// The plain way: every rule walked from its start to the day.
void BM_NaiveLibicalDay(benchmark::State& state) {
  EventsStore store = MakeStore();
  icalcomponent* calendar = store.calendar.get();
  for (auto _ : state) {
    int found = 0;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      const icaltimetype start = icalcomponent_get_dtstart(c);
      const icalrecurrencetype rule =
          icalproperty_get_rrule(icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY));
      ical::RecurIterator it(icalrecur_iterator_new(rule, start));
      for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t);
           t = icalrecur_iterator_next(it.get())) {
        const calendar::Date d{t.year, t.month, t.day};
        if (kDay < d) break;
        found += d == kDay;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_NaiveLibicalDay)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
