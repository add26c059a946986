#pragma once
#include <string_view>

#include "notes/entry_limits.h"

namespace notes {

// The entry buffers: the time and the note the user enters, passed between
// the schedule, the note dialog and the clipboard commands. (A note's text as
// filed is a stored text of the NoteTextStore: see note_text.h.)
struct EntryBuffers {
  char time[kEntryTimeSize] = {};
  char note[kEntryNoteSize] = {};
};

// Each is cut at a zero byte and to its buffer, never inside a character.
void SetEntryTime(EntryBuffers& entry, std::string_view text);  // to kEntryTimeLength bytes
void SetEntryNote(EntryBuffers& entry, std::string_view text);  // to kEntryNoteLength characters

// The note part of text as the note buffer keeps it: at most kEntryNoteLength
// characters (as a person counts them) within kEntryNoteBytes.
std::string_view FittedNote(std::string_view text);

// What the note dialog is opened with for a schedule line. false for a line
// longer than 40 characters.
bool ProposalFromLine(std::string_view line, EntryBuffers& entry);
// The time and note proposed with nothing selected: the clock's time, empty note.
void ProposalFromClock(int hour, int minute, EntryBuffers& entry);

}  // namespace notes
