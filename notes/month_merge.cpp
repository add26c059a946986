/*
 * Merges a month by comparing three texts for each slot: the file as last read, the user's store
 * and the file now. The walk settles one slot before the next, changes only the user's store and
 * counts what it did.
 */
#include "notes/month_merge.h"

#include "notes/note_text.h"
#include "notes/note_walk.h"

namespace notes {

std::string_view RecordTextOfSlot(const NotesStore& store, int day, int hour, int slot) {
  return TextOfSlot(store, day, hour, slot).note;
}

namespace {

// Puts the file's text (or its absence) into the user's slot. false when the
// store has no text left for it.
bool TakeTheirs(NotesStore& mine, int day, int hour, int slot, std::string_view theirs) {
  if (theirs.empty()) {
    ClearSlot(mine, day, hour, slot);
    return true;
  }
  // A slot that already has a text is overwritten in place, so only an empty slot can fail for
  // lack of room.
  int16_t& index = mine.slotTable.slot[day - 1][hour][slot];
  if (index < 0 || index >= kNoteTexts) {
    const int fresh = NewNoteText(mine);
    if (fresh < 0) return false;
    index = static_cast<int16_t>(fresh);
  }
  SetStoredText(mine.texts, index, theirs);
  return true;
}

}  // namespace

MergeCount MergeMonthNotes(NotesStore& mine, const NotesStore& base, const NotesStore& theirs,
                           const ConflictQuestion& ask) {
  MergeCount count;
  for (int day = 1; day <= kSlotDays; ++day) {
    for (int hour = 0; hour < kSlotHours; ++hour) {
      for (int slot = 0; slot < kSlotsPerHour; ++slot) {
        const std::string_view was = RecordTextOfSlot(base, day, hour, slot);
        const std::string_view here = RecordTextOfSlot(mine, day, hour, slot);
        const std::string_view there = RecordTextOfSlot(theirs, day, hour, slot);
        if (there == was || there == here) continue;  // nothing new from the file
        // With "a" in the base, "a" here and "b" in the file, "b" is taken; with "c" here it is a
        // conflict. A conflict settled for the file can still end up as dropped.
        bool take = here == was;
        if (!take) {
          ++count.conflicts;
          take = ask && ask(SlotConflict{day, hour, slot, here, there}) == Keep::Theirs;
        }
        if (!take) continue;
        if (TakeTheirs(mine, day, hour, slot, there)) {
          ++count.taken;
        } else {
          ++count.dropped;
        }
      }
    }
  }
  return count;
}

}  // namespace notes
