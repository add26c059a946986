#pragma once
#include <string>

#include "calendar/calendar_cursor.h"
#include "notes/entry_buffers.h"
#include "notes/notes_store.h"

namespace notes {

enum class StoreResult { Stored, StoreFull, BadTime };

// Files "time note" at the slot of the entry time for the cursor's day (reading
// the month from dataDirectory first when notesLoadPending is set) and empties
// both buffers.
// StoreFull: all 1000 texts hold live notes, nothing changed. BadTime: the entry
// time names no slot, nothing changed.
StoreResult StoreNote(NotesStore& store, calendar::CalendarState& state, EntryBuffers& entry,
                      const std::string& dataDirectory);

}  // namespace notes
