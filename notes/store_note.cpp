/*
 * Files a line of text in the slot its time names on a day, taken from the entry buffers or
 * straight from the caller. Both ways go through PutNote, which settles the day, the time and a
 * text to write to before it writes. StoreNote empties the buffers only on success and leaves
 * marking the month to its caller; FileNote marks it itself.
 */
#include "notes/store_note.h"

#include <string>

#include "notes/entry_text.h"
#include "notes/note_text.h"
#include "notes/note_time.h"

namespace notes {

namespace {

// Puts "timeText note" into its slot of day [1, 31].
StoreResult PutNote(NotesStore& store, int day, std::string_view timeText, std::string_view note) {
  const SlotTime time = SlotOfTime(timeText);
  if (day < 1 || day > kSlotDays || !time.valid) return StoreResult::BadTime;

  int16_t& slot = store.slotTable.slot[day - 1][time.hour][time.slot];
  // A number outside the texts means an empty slot, which needs a new text; a filled slot keeps
  // its number and is overwritten.
  if (slot < 0 || slot >= kNoteTexts) {
    const int index = NewNoteText(store);
    if (index < 0) return StoreResult::StoreFull;
    slot = static_cast<int16_t>(index);
  }
  std::string text(timeText);
  text += ' ';
  text += note;
  SetStoredText(store.texts, slot, text);
  return StoreResult::Stored;
}

}  // namespace

StoreResult StoreNote(NotesStore& store, const calendar::CalendarState& state,
                      EntryBuffers& entry) {
  const int day = state.cursor.day;
  const SlotTime time = SlotOfTime(EntryTimeText(entry));
  // Tested before the load check, so a bad time is reported even while the month is unread.
  if (day < 1 || day > kSlotDays || !time.valid) return StoreResult::BadTime;

  if (state.notesLoadPending != 0) return StoreResult::NotLoaded;

  // The callers mark the month: some of them before the outcome is known.
  const StoreResult result = PutNote(store, day, EntryTimeText(entry), EntryNoteText(entry));
  if (result != StoreResult::Stored) return result;
  SetEntryTime(entry, {});
  SetEntryNote(entry, {});
  return StoreResult::Stored;
}

StoreResult FileNote(NotesStore& store, const calendar::Date& date, std::string_view timeText,
                     std::string_view note) {
  const StoreResult result = PutNote(store, date.day, timeText, note);
  if (result == StoreResult::Stored) MarkNotesChanged(store, date.Month());
  return result;
}

}  // namespace notes
