#pragma once
#include "calendar/calendar_cursor.h"
#include "notes/entry_buffers.h"
#include "notes/notes_store.h"

namespace notes {

enum class StoreResult { Stored, StoreFull, BadTime, NotLoaded };

// Files "time note" at the slot of the entry time for the cursor's day and
// empties both buffers.
// StoreFull: all 1000 texts hold live notes, nothing changed. BadTime: the entry
// time names no slot, nothing changed. NotLoaded: the displayed month is not
// read yet (notesLoadPending), so the store holds another month's notes;
// nothing changed. The caller loads the month first.
StoreResult StoreNote(NotesStore& store, const calendar::CalendarState& state, EntryBuffers& entry);

}  // namespace notes
