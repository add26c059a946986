/*
 * Gathers dated items from several sources into one bucket per day and words them for display.
 * ListAgenda makes the buckets before it asks any source, so an item finds its day by its distance
 * from the first one. Sorting waits until the sources have all been read.
 */
#include "notes/agenda.h"

#include <algorithm>

#include "calendar/weekday.h"
#include "notes/event_lines.h"
#include "notes/note_time.h"
#include "notes/notes_store.h"

namespace notes {

namespace {

// Where an item stands in its day: all-day ones first, then the slot of
// five minutes the schedule lists it in.
int PlaceInDay(const AgendaItem& item) {
  // A timed item gives 0 or more, so -1 comes first. 9:30 and 9:34 both have minute / 5 == 6 and
  // therefore tie.
  return item.allDay ? -1 : item.hour * kSlotsPerHour + item.minute / 5;
}

}  // namespace

std::vector<AgendaDay> ListAgenda(const std::vector<ItemSource*>& sources,
                                  const calendar::Date& from, int days) {
  std::vector<AgendaDay> agenda;
  if (days < 1 || days > kAgendaMaxDays) return agenda;
  // The last day is included: from plus 6 for 7 days.
  const calendar::Date to = calendar::AddDays(from, days - 1);
  for (int i = 0; i < days; ++i) agenda.push_back(AgendaDay{calendar::AddDays(from, i), {}});
  for (ItemSource* source : sources) {
    for (AgendaItem& item : source->ItemsIn(from, to)) {
      const int64_t index = calendar::DayNumber(item.date) - calendar::DayNumber(from);
      if (index < 0 || index >= days) continue;  // a source's stray item
      agenda[static_cast<std::size_t>(index)].items.push_back(std::move(item));
    }
  }
  for (AgendaDay& day : agenda) {
    // A stable sort leaves a first source's 9:34 ahead of a later source's 9:30.
    std::stable_sort(
        day.items.begin(), day.items.end(),
        [](const AgendaItem& a, const AgendaItem& b) { return PlaceInDay(a) < PlaceInDay(b); });
  }
  return agenda;
}

std::string AgendaTimeText(const AgendaItem& item) {
  if (!item.allDay) return TimeText(item.hour, item.minute);
  return AllDayWords(item.dayOfSpan, item.spanDays);
}

std::string AgendaDayHeading(const calendar::Date& date) {
  return std::string(calendar::WeekdayName(calendar::WeekdayOf(date))) + " " +
         calendar::IsoText(date);
}

}  // namespace notes
