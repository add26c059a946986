#include "notes/store_note.h"

#include <string>

#include "notes/entry_text.h"
#include "notes/note_text.h"
#include "notes/note_time.h"

namespace notes {

StoreResult StoreNote(NotesStore& store, const calendar::CalendarState& state,
                      EntryBuffers& entry) {
  const int day = state.cursor.day;
  const SlotTime time = SlotOfTime(EntryTimeText(entry));
  if (day < 1 || day > kSlotDays || !time.valid) return StoreResult::BadTime;

  if (state.notesLoadPending != 0) return StoreResult::NotLoaded;

  int16_t& slot = store.slotTable.slot[day - 1][time.hour][time.slot];
  if (slot < 0 || slot >= kNoteTexts) {
    const int index = NewNoteText(store);
    if (index < 0) return StoreResult::StoreFull;
    slot = static_cast<int16_t>(index);
  }
  std::string text(EntryTimeText(entry));
  text += ' ';
  text += EntryNoteText(entry);
  SetEntryText(store.texts, slot, text);

  SetEntryTime(entry, {});
  SetEntryNote(entry, {});
  return StoreResult::Stored;
}

}  // namespace notes
