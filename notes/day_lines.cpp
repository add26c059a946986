/*
 * Gives a day's schedule as plain text lines, in the order of the rows DayRows returns.
 */
#include "notes/day_lines.h"

#include "notes/day_rows.h"

namespace notes {

std::vector<std::string> DayLines(const NotesStore& store, int day,
                                  const ScheduleSettings& settings) {
  std::vector<std::string> lines;
  for (DayRow& row : DayRows(store, day, settings, {})) lines.push_back(std::move(row.text));
  return lines;
}

}  // namespace notes
