#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar_cursor.h"
#include "notes/notes_store.h"

namespace notes {

// The working range and spacing of the bare time lines.
struct ScheduleSettings {
  int16_t beginHour = 8;    // [1, 24]
  int16_t endHour = 17;     // [1, 24]
  int16_t minuteStep = 20;  // 5, 10, 15, 20, 30 or 60
};

bool IsValidHourSetting(int hour);
bool IsValidMinuteStep(int step);
// Stored values, each replaced by its default when outside its range.
ScheduleSettings SettingsFromStored(int beginHour, int endHour, int minuteStep);

// The lines of day [1, 31]'s schedule: its notes in chronological order and a
// bare time line for every empty slot of the working range on the step.
std::vector<std::string> DayLines(const NotesStore& store, int day,
                                  const ScheduleSettings& settings);

// Text buffers passed between the schedule, the note dialog and the clipboard commands.
struct EntryBuffers {
  char time[9] = {};   // at most 8 characters
  char note[25] = {};  // at most 24 characters
};

void SetEntryTime(EntryBuffers& entry, std::string_view text);  // cut to 8
void SetEntryNote(EntryBuffers& entry, std::string_view text);  // cut to 24

enum class StoreResult { Stored, StoreFull, BadTime };

// Files "time note" at the slot of the entry time for the cursor's day (reading
// the month from dataDirectory first when notesLoadPending is set) and empties
// both buffers.
// StoreFull: all 1000 texts hold live notes, nothing changed. BadTime: the entry
// time names no slot, nothing changed.
StoreResult StoreNote(NotesStore& store, calendar::CalendarState& state, EntryBuffers& entry,
                      const std::string& dataDirectory);

// What the note dialog is opened with for a schedule line. false for a line
// longer than 40 characters.
bool ProposalFromLine(std::string_view line, EntryBuffers& entry);
// The time and note proposed with nothing selected: the clock's time, empty note.
void ProposalFromClock(int hour, int minute, EntryBuffers& entry);

}  // namespace notes
