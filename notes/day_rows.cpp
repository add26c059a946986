#include "notes/day_rows.h"

#include <algorithm>

#include "notes/event_lines.h"
#include "notes/note_text.h"
#include "notes/note_walk.h"
#include "notes/note_time.h"

namespace notes {

namespace {

DayRow RowOf(const Occurrence& occurrence) {
  return DayRow{OccurrenceLine(occurrence), OccurrenceSpoken(occurrence), occurrence};
}

}  // namespace

std::vector<DayRow> DayRows(const NotesStore& store, int day, const ScheduleSettings& settings,
                            const std::vector<Occurrence>& occurrences) {
  std::vector<DayRow> rows;
  if (day < 1 || day > kSlotDays) return rows;
  for (const Occurrence& occurrence : occurrences) {
    if (occurrence.allDay) rows.push_back(RowOf(occurrence));
  }
  // Timed occurrences in time order, walked beside the slots.
  std::vector<const Occurrence*> timed;
  for (const Occurrence& occurrence : occurrences) {
    if (!occurrence.allDay) timed.push_back(&occurrence);
  }
  std::stable_sort(timed.begin(), timed.end(), [](const Occurrence* a, const Occurrence* b) {
    return a->hour * 60 + a->minute < b->hour * 60 + b->minute;
  });
  std::size_t next = 0;
  // A step outside its values would divide by zero or never match; such a
  // day lists its notes only.
  const int step = IsValidMinuteStep(settings.minuteStep) ? settings.minuteStep : 0;
  for (int h = 0; h < kSlotHours; ++h) {
    for (int s = 0; s < kSlotsPerHour; ++s) {
      const int slotEnd = h * 60 + 5 * (s + 1);
      const std::size_t first = next;
      while (next < timed.size() && timed[next]->hour * 60 + timed[next]->minute < slotEnd) ++next;
      const FiledText filed = TextOfSlot(store, day, h, s);
      if (filed.filled) {
        rows.push_back(DayRow{std::string(filed.text), {}, {}});
      } else if (first == next && step != 0 && settings.beginHour <= h && h < settings.endHour &&
                 (5 * s) % step == 0) {
        rows.push_back(DayRow{TimeText(h, 5 * s), {}, {}});  // a bare line is a time part alone
      }
      for (std::size_t i = first; i < next; ++i) rows.push_back(RowOf(*timed[i]));
    }
  }
  return rows;
}

}  // namespace notes
