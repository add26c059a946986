#pragma once
#include <string_view>

#include "notes/entry_limits.h"

namespace notes {

// Text buffers passed between the schedule, the note dialog and the clipboard commands.
struct EntryBuffers {
  char time[kEntryTimeSize] = {};
  char note[kEntryNoteSize] = {};
};

void SetEntryTime(EntryBuffers& entry, std::string_view text);  // cut to kEntryTimeLength
void SetEntryNote(EntryBuffers& entry, std::string_view text);  // cut to kEntryNoteLength

// What the note dialog is opened with for a schedule line. false for a line
// longer than 40 characters.
bool ProposalFromLine(std::string_view line, EntryBuffers& entry);
// The time and note proposed with nothing selected: the clock's time, empty note.
void ProposalFromClock(int hour, int minute, EntryBuffers& entry);

}  // namespace notes
