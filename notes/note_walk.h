#pragma once
#include <functional>
#include <string_view>

#include "notes/note_time.h"
#include "notes/notes_store.h"

namespace notes {

// A slot of the month's table and the text filed in it.
struct FiledText {
  int day = 0;   // [1, 31]
  int hour = 0;  // [0, 23]
  int slot = 0;  // [0, 11]: the minutes slot * 5 to slot * 5 + 4
  // As filed, and as the schedule lists it: "9:30 AM Dentist", or a bare
  // "9:30 AM" where a cut left the time alone. Empty for an empty slot.
  std::string_view text;
  // What a month file holds of it (SavedText), or empty when the slot holds
  // no note: the one test of "has a note" that saving, export, import and
  // reminders share.
  std::string_view note;
  bool filled = false;  // the slot holds a text at all, even an empty one

  bool HasNote() const { return !note.empty(); }
  // When the note is, for every reader (export, sync, reminders): the time
  // its text names where that falls in this slot, else the slot's start. The
  // slot is where it was filed; a text cut inside its time part (a foreign
  // file's) may name another. The schedule and the print list the note at
  // its slot, so in the order of this time.
  TimeOfDay Time() const;
};

// The text of one slot; empty for an empty slot and for one outside the table.
FiledText TextOfSlot(const NotesStore& store, int day, int hour, int slot);

using FiledTextVisit = std::function<void(const FiledText&)>;

// Every filled slot of days [firstDay, lastDay] (clamped to [1, 31]), in the
// order of day, hour and slot: what a day's schedule lists.
void ForEachFiledText(const NotesStore& store, int firstDay, int lastDay,
                      const FiledTextVisit& visit);

// Those of them that hold a note: what is saved, exported and reminded of.
void ForEachNote(const NotesStore& store, int firstDay, int lastDay, const FiledTextVisit& visit);

}  // namespace notes
