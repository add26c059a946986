/*
 * Scans the slots a note may take, remembering the first free one while seeking one that already
 * holds the same words, and calls FileNote only when no such slot turns up.
 */
#include "notes/note_placing.h"

#include "notes/note_walk.h"
#include "notes/schedule_line.h"
#include "notes/store_note.h"

namespace notes {

PlacedNote PlaceNote(NotesStore& store, const calendar::Date& date,
                     const std::optional<TimeOfDay>& time, std::string_view note,
                     const SameWordsCount& sameCounts) {
  const bool allDay = !time;
  // 9:17 AM starts at slot 9 * 12 + 3 = 111, and its range ends at 119.
  const int firstSlot = allDay ? 0 : time->hour * kSlotsPerHour + time->minute / 5;
  const int lastSlot =
      allDay ? kSlotHours * kSlotsPerHour - 1 : time->hour * kSlotsPerHour + kSlotsPerHour - 1;
  PlacedNote place;
  int freeSlot = -1;
  for (int s = firstSlot; s <= lastSlot; ++s) {
    const FiledText there = TextOfSlot(store, date.day, s / kSlotsPerHour, s % kSlotsPerHour);
    if (!there.HasNote()) {
      // The scan goes on past a free slot, since a later one may already hold the same words.
      if (freeSlot < 0) freeSlot = s;
    } else if (SplitScheduleLine(there.note).note == note &&
               (!sameCounts || sameCounts(there.hour, there.slot))) {
      place.placing = Placing::AlreadyThere;
      place.hour = there.hour;
      place.slot = there.slot;
      place.minute = there.Time().minute;
      return place;
    }
  }
  if (freeSlot < 0) return place;

  place.hour = freeSlot / kSlotsPerHour;
  place.slot = freeSlot % kSlotsPerHour;
  place.moved = !allDay && freeSlot != firstSlot;
  // A moved note loses its own minute: 9:17 put in slot 4 is filed at 9:20.
  place.minute = allDay || place.moved ? place.slot * 5 : time->minute;
  place.placing =
      FileNote(store, date, TimeText(place.hour, place.minute), note) == StoreResult::Stored
          ? Placing::Filed
          : Placing::StoreFull;
  return place;
}

}  // namespace notes
