#pragma once
#include <string_view>

#include "calendar/calendar_cursor.h"
#include "calendar/date.h"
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

// Files "timeText note" at the slot timeText names on date's day, in place of
// the slot's text, and marks date's month changed. The store must hold that
// month. StoreFull and BadTime as for StoreNote, with nothing changed.
StoreResult FileNote(NotesStore& store, const calendar::Date& date, std::string_view timeText,
                     std::string_view note);

}  // namespace notes
