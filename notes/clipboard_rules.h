#pragma once
#include <string>
#include <string_view>

#include "calendar/calendar_cursor.h"
#include "notes/notes_store.h"
#include "notes/store_note.h"

namespace notes {

// The note part of a schedule line: everything from two characters after its
// first "M" on; empty for a bare time line.
std::string NotePartOfLine(std::string_view line);
// The time part: the line up to and including its first "M", at most
// kEntryTimeLength characters.
std::string TimePartOfLine(std::string_view line);
// The first kEntryTimeLength characters of a line (what Cut and Delete file
// the empty note under).
std::string CutTimeOfLine(std::string_view line);
// A line of another form (its first "M" not at position 6 or 7, possible only
// in a month file this program did not write) is split at its first blank
// within its first kEntryTimeSize characters: the time part before it (at
// most kEntryTimeLength characters, also for CutTimeOfLine), the note part after it.
// The note a pasted text becomes: its first kEntryNoteLength characters
// (as a person counts them), unchanged.
std::string PastedNote(std::string_view clipboardText);
// Whether PastedNote leaves part of the text out, for the user to be told.
bool PastedNoteIsCut(std::string_view clipboardText);

// Cut and Delete of the selected schedule line: the line's note is cleared and
// a note with an empty note part is filed at the same time (so the time stays
// listed until the month is saved and read again); the month is marked changed.
// NotLoaded, with nothing changed, while the displayed month is not read yet.
StoreResult RemoveNoteOfLine(NotesStore& store, const calendar::CalendarState& state,
                             EntryBuffers& entry, std::string_view line);

// Paste onto the selected schedule line: the pasted note becomes the note of
// the line's time; the month is marked changed.
StoreResult PasteNoteOnLine(NotesStore& store, const calendar::CalendarState& state,
                            EntryBuffers& entry, std::string_view line,
                            std::string_view clipboardText);

}  // namespace notes
