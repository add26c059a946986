#pragma once
#include <string>
#include <vector>

#include "notes/notes_store.h"
#include "notes/schedule_settings.h"

namespace notes {

// The lines of day [1, 31]'s schedule: its notes in chronological order and a
// bare time line for every empty slot of the working range on the step.
std::vector<std::string> DayLines(const NotesStore& store, int day,
                                  const ScheduleSettings& settings);

}  // namespace notes
