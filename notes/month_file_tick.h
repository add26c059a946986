#pragma once
#include <string>

#include "notes/notes_store.h"

namespace notes {

// What the window's once-a-second tick may do with the shown month's file
// without asking anything. Both hold back while the month is still to be
// read (monthLoadPending) or a dialog is up (dialogOpen), which may be about
// to change this month.

// Shows the file again: another program changed it, and nothing typed here
// waits to be saved (typed notes are merged with the file by their save).
bool MayReloadQuietly(const NotesStore& store, bool monthLoadPending, bool dialogOpen,
                      const std::string& dataDirectory);

// Saves typed notes, so the reminder agent (and any other reader) sees them
// without waiting for a move to another month. Only the plain case: the
// changed month is the one whose file was read, that file could be read, and
// no other program changed it since; anything else is merged, or asked
// about, by the save the next move makes.
bool MaySaveQuietly(const NotesStore& store, bool monthLoadPending, bool dialogOpen,
                    const std::string& dataDirectory);

}  // namespace notes
