#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "calendar/date.h"
#include "notes/note_time.h"
#include "notes/notes_store.h"

// Placing a note that comes from elsewhere (an import, a sync) in its hour:
// the one way both file a note whose own slot may be taken.
namespace notes {

enum class Placing {
  Filed,         // at its own time, or in the next free slot after it
  AlreadyThere,  // a slot of its range holds the same words: nothing filed
  Full,          // every slot of its range holds a note: nothing filed
  StoreFull,     // the month holds as many notes as it can: nothing filed
};

struct PlacedNote {
  Placing placing = Placing::Full;
  int hour = 0;        // Filed, AlreadyThere: the slot's [0, 23]
  int slot = 0;        // Filed, AlreadyThere: [0, 11]
  int minute = 0;      // Filed: the time filed at; AlreadyThere: the note's there (FiledText::Time)
  bool moved = false;  // Filed: a timed note not at its own time
};

// Whether the note in slot (hour, slot) of the day, holding the same words,
// may be taken for this one; by default every one may.
using SameWordsCount = std::function<bool(int hour, int slot)>;

// Files note (a note part, as a slot keeps it) on date. A timed note's range
// runs from its own slot to its hour's last, an all-day note's (no time) over
// its whole day from 12:00 AM. The first slot of the range holding the same
// words is where the note already is; else it is filed in the range's first
// free slot (one without a note: a bare time is free), at its own minute in
// its own slot, else at the slot's start, and the month is marked changed.
// The store must hold date's month.
PlacedNote PlaceNote(NotesStore& store, const calendar::Date& date,
                     const std::optional<TimeOfDay>& time, std::string_view note,
                     const SameWordsCount& sameCounts = {});

}  // namespace notes
