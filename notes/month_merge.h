#pragma once
#include <functional>
#include <string_view>

#include "notes/notes_store.h"

namespace notes {

// One slot changed both here and in the file since it was last read.
// The texts are as a month file holds them; empty for no note.
struct SlotConflict {
  int day;                  // [1, 31]
  int hour;                 // [0, 23]
  int slot;                 // [0, 11]
  std::string_view mine;    // what the user left in the window
  std::string_view theirs;  // what the file holds now
};

enum class Keep { Mine, Theirs };

// Asked once per conflicting slot; the text not kept is gone.
using ConflictQuestion = std::function<Keep(const SlotConflict&)>;

struct MergeCount {
  int taken = 0;      // slots that took the file's note (or its removal)
  int conflicts = 0;  // slots that were asked about
  int dropped = 0;    // notes of the file the full store could not take
};

// Three-way merge of a month, slot by slot, into mine: base is the file as
// last read, theirs the file now. A slot the user did not change takes the
// file's note; a slot the other side did not change keeps the user's; a slot
// both changed alike stays; a slot both changed otherwise is asked about
// (Keep::Mine without a question). A slot holding only a time (left by Cut
// or Delete) counts as no note.
MergeCount MergeMonthNotes(NotesStore& mine, const NotesStore& base, const NotesStore& theirs,
                           const ConflictQuestion& ask);

// The text a month file holds for the slot: the saved text when it has a note
// part, empty otherwise (and for an empty slot or indexes out of range).
std::string_view RecordTextOfSlot(const NotesStore& store, int day, int hour, int slot);

}  // namespace notes
