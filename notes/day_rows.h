#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "notes/note_walk.h"
#include "notes/notes_store.h"
#include "notes/occurrences.h"
#include "notes/schedule_settings.h"

namespace notes {

// One line of a day's schedule as the window shows it.
struct DayRow {
  std::string text;    // what the line reads
  std::string spoken;  // what a screen reader says instead; empty: the text
  // The repeating or all-day note the line shows; none for the month's own
  // notes and the bare time lines.
  std::optional<Occurrence> occurrence;
};

// The schedule's order of day [1, 31] of the store's month, the one rule the
// schedule and the agenda share: each all-day occurrence first (`occurrence`);
// then slot by slot `slot` with the slot's filed text (empty where none) and
// whether occurrences fall in it, followed by those occurrences by their time.
struct DayOrderVisit {
  std::function<void(const Occurrence&)> occurrence;
  std::function<void(const FiledText& filed, bool hasOccurrences)> slot;
};
void WalkDayInOrder(const NotesStore& store, int day, const std::vector<Occurrence>& occurrences,
                    const DayOrderVisit& visit);

// The schedule of day [1, 31] of the store's month: the day's all-day notes
// first, one line each; then its notes, its repeats' occurrences (occurrences
// of that day, as OccurrencesOn gives them) and a bare time line for every
// empty slot of the working range on the step, in time order. A month note
// and a repeat at the same time are both listed, the month's first; a slot
// that holds either has no bare line.
std::vector<DayRow> DayRows(const NotesStore& store, int day, const ScheduleSettings& settings,
                            const std::vector<Occurrence>& occurrences);

}  // namespace notes
