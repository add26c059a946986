#include "notes/note_text.h"
#include "notes/note_time.h"
#include "notes/day_lines.h"

namespace notes {

std::vector<std::string> DayLines(const NotesStore& store, int day,
                                  const ScheduleSettings& settings) {
  std::vector<std::string> lines;
  if (day < 1 || day > kSlotDays) return lines;
  // A step outside its values would divide by zero or never match; such a
  // day lists its notes only.
  const int step = IsValidMinuteStep(settings.minuteStep) ? settings.minuteStep : 0;
  for (int h = 0; h < kSlotHours; ++h) {
    for (int s = 0; s < kSlotsPerHour; ++s) {
      const int index = store.slotTable.slot[day - 1][h][s];
      if (index >= 0 && index < kNoteTexts) {
        lines.emplace_back(EntryText(store.texts, index));
      } else if (step != 0 && settings.beginHour <= h && h < settings.endHour &&
                 (5 * s) % step == 0) {
        lines.push_back(TimeText(h, 5 * s));  // a bare line is a time part alone
      }
    }
  }
  return lines;
}

}  // namespace notes
