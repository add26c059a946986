/*
 * Merges a day's filed notes with its repeating and all-day occurrences into one ordered list.
 * WalkDayInOrder decides the order and reports through two callbacks; DayRows supplies them and
 * turns the reports into rows. Empty slots are reported too, because only the callback can tell
 * whether a bare time line is due there.
 */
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

void WalkDayInOrder(const NotesStore& store, int day, const std::vector<Occurrence>& occurrences,
                    const DayOrderVisit& visit) {
  // No callback runs for such a day, so DayRows returns an empty list.
  if (day < 1 || day > kSlotDays) return;
  for (const Occurrence& occurrence : occurrences) {
    if (occurrence.allDay) visit.occurrence(occurrence);
  }
  // Timed occurrences in time order, walked beside the slots.
  std::vector<const Occurrence*> timed;
  for (const Occurrence& occurrence : occurrences) {
    if (!occurrence.allDay) timed.push_back(&occurrence);
  }
  std::stable_sort(timed.begin(), timed.end(), [](const Occurrence* a, const Occurrence* b) {
    return a->hour * 60 + a->minute < b->hour * 60 + b->minute;
  });
  // Moves only forward over the sorted list, so one pass is enough and no occurrence is reported
  // in two slots.
  std::size_t next = 0;
  for (int h = 0; h < kSlotHours; ++h) {
    for (int s = 0; s < kSlotsPerHour; ++s) {
      // The end is exclusive: slot 6 of hour 9 ends at minute 575, so 9:30 to 9:34 fall in it and
      // 9:35 in the next.
      const int slotEnd = h * 60 + 5 * (s + 1);
      const std::size_t first = next;
      while (next < timed.size() && timed[next]->hour * 60 + timed[next]->minute < slotEnd) ++next;
      visit.slot(TextOfSlot(store, day, h, s), first != next);
      for (std::size_t i = first; i < next; ++i) visit.occurrence(*timed[i]);
    }
  }
}

std::vector<DayRow> DayRows(const NotesStore& store, int day, const ScheduleSettings& settings,
                            const std::vector<Occurrence>& occurrences) {
  std::vector<DayRow> rows;
  // A step outside its values would divide by zero or never match; such a
  // day lists its notes only.
  const int step = IsValidMinuteStep(settings.minuteStep) ? settings.minuteStep : 0;
  DayOrderVisit visit;
  visit.occurrence = [&rows](const Occurrence& occurrence) { rows.push_back(RowOf(occurrence)); };
  visit.slot = [&](const FiledText& filed, bool hasOccurrences) {
    const int h = filed.hour;
    const int minute = 5 * filed.slot;
    // A filed note is listed whatever the working hours and step, which limit the bare lines
    // alone. endHour is exclusive: 8 to 17 ends with the lines of hour 16.
    if (filed.filled) {
      rows.push_back(DayRow{std::string(filed.text), {}, {}});
    } else if (!hasOccurrences && step != 0 && settings.beginHour <= h && h < settings.endHour &&
               minute % step == 0) {
      rows.push_back(DayRow{TimeText(h, minute), {}, {}});  // a bare line is a time part alone
    }
  };
  WalkDayInOrder(store, day, occurrences, visit);
  return rows;
}

}  // namespace notes
