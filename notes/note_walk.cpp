/*
 * Reads the slot table and the text store together and hands out FiledText records, for one slot
 * or for a range of days. Days count from 1 and the table from 0, hence the day - 1 in the
 * lookups. The records hold string_views, not copies, so they last no longer than the characters
 * they view.
 */
#include "notes/note_walk.h"

#include <algorithm>

#include "notes/note_text.h"

namespace notes {

TimeOfDay FiledText::Time() const {
  // The text's own minute is finer than its slot: "9:33 AM" in hour 9, slot 6 gives 9:33, since 33
  // / 5 is 6. Filed in slot 7 instead, it gives 9:35.
  const SlotTime named = SlotOfTime(text);
  if (named.valid && named.hour == hour && named.slot == slot) return TimeOfDay{hour, named.minute};
  return TimeOfDay{hour, slot * 5};
}

FiledText TextOfSlot(const NotesStore& store, int day, int hour, int slot) {
  FiledText filed{day, hour, slot, {}, {}, false};
  if (day < 1 || day > kSlotDays || hour < 0 || hour >= kSlotHours || slot < 0 ||
      slot >= kSlotsPerHour) {
    return filed;
  }
  const int index = store.slotTable.slot[day - 1][hour][slot];
  if (index < 0 || index >= kNoteTexts) return filed;
  filed.filled = true;
  filed.text = StoredText(store.texts, index);
  const std::string_view saved = SavedText(filed.text);
  if (HasNotePart(saved)) filed.note = saved;
  return filed;
}

void ForEachFiledText(const NotesStore& store, int firstDay, int lastDay,
                      const FiledTextVisit& visit) {
  firstDay = std::max(firstDay, 1);
  lastDay = std::min(lastDay, kSlotDays);
  for (int day = firstDay; day <= lastDay; ++day) {
    for (int hour = 0; hour < kSlotHours; ++hour) {
      for (int slot = 0; slot < kSlotsPerHour; ++slot) {
        const int index = store.slotTable.slot[day - 1][hour][slot];
        if (index < 0 || index >= kNoteTexts) continue;
        visit(TextOfSlot(store, day, hour, slot));
      }
    }
  }
}

void ForEachNote(const NotesStore& store, int firstDay, int lastDay, const FiledTextVisit& visit) {
  ForEachFiledText(store, firstDay, lastDay, [&visit](const FiledText& filed) {
    if (filed.HasNote()) visit(filed);
  });
}

}  // namespace notes
