/*
 * Decides from the store's markers and the file's stamp whether a reload or a save may go ahead
 * unasked; neither test changes the store.
 */
#include "notes/month_file_tick.h"

#include "notes/month_notes_file.h"

namespace notes {

// The file is looked at last: the other tests cost nothing.
bool MayReloadQuietly(const NotesStore& store, bool monthLoadPending, bool dialogOpen,
                      const std::string& dataDirectory) {
  return !monthLoadPending && !NotesChanged(store) && !dialogOpen &&
         MonthFileChanged(store, dataDirectory);
}

bool MaySaveQuietly(const NotesStore& store, bool monthLoadPending, bool dialogOpen,
                    const std::string& dataDirectory) {
  // An unset unreadableMonth differs from a set notesChangedMonth and so blocks nothing, while an
  // unset base.month does block.
  return NotesChanged(store) && !monthLoadPending &&
         store.unreadableMonth != store.notesChangedMonth &&
         store.base.month == store.notesChangedMonth && !dialogOpen &&
         !MonthFileChanged(store, dataDirectory);
}

}  // namespace notes
