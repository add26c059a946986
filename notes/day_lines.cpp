#include "notes/day_lines.h"

#include "notes/note_time.h"
#include "notes/note_walk.h"

namespace notes {

std::vector<std::string> DayLines(const NotesStore& store, int day,
                                  const ScheduleSettings& settings) {
  std::vector<std::string> lines;
  if (day < 1 || day > kSlotDays) return lines;
  // A step outside its values would divide by zero or never match; such a
  // day lists its notes only.
  const int step = IsValidMinuteStep(settings.minuteStep) ? settings.minuteStep : 0;
  // Empty slots [from, to) of the day, counted from 12:00 AM, as bare lines.
  const auto addBareLines = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      const int h = i / kSlotsPerHour;
      const int s = i % kSlotsPerHour;
      if (step != 0 && settings.beginHour <= h && h < settings.endHour && (5 * s) % step == 0) {
        lines.push_back(TimeText(h, 5 * s));  // a bare line is a time part alone
      }
    }
  };
  int next = 0;
  ForEachFiledText(store, day, day, [&](const FiledText& filed) {
    const int at = filed.hour * kSlotsPerHour + filed.slot;
    addBareLines(next, at);
    lines.emplace_back(filed.text);
    next = at + 1;
  });
  addBareLines(next, kSlotHours * kSlotsPerHour);
  return lines;
}

}  // namespace notes
