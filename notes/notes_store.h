#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "calendar/date.h"
#include "storage/file_stamp.h"

namespace notes {

inline constexpr int kSlotDays = 31;
inline constexpr int kSlotHours = 24;
inline constexpr int kSlotsPerHour = 12;
inline constexpr int kNoteTexts = 1000;
// 39 characters in UTF-8 and the terminating zero. A character may take
// several bytes (a family emoji takes 25), so a text is also cut at the bytes
// a stored text holds, never inside a character.
inline constexpr int kNoteTextCharacters = 39;
inline constexpr int kNoteTextSize = 800;

// -1 for an empty slot, else the index [0, 999] of the note's text.
struct DaySlotTable {
  int16_t slot[kSlotDays][kSlotHours][kSlotsPerHour];
};

// Each text is a whole schedule line: time part, a blank, note part.
// Texts past lastTextIndex stay empty, so emptying the store only
// touches the texts handed out.
struct NoteTextStore {
  char text[kNoteTexts][kNoteTextSize] = {};
};

// What the loaded month's file held when it was last read or written: the
// base a save merges against when another program changed the file since.
struct MonthFileBase {
  std::optional<calendar::YearMonth> month;  // the month whose file the base is of
  storage::FileStamp stamp;
  std::string records;  // the file's bytes as read or written
};

// The notes of the loaded month. One instance for the run; no allocation per note.
struct NotesStore {
  DaySlotTable slotTable;
  NoteTextStore texts;
  int16_t lastTextIndex = -1;  // last text handed out, -1 for none
  // The month whose notes changed since they were last saved.
  std::optional<calendar::YearMonth> notesChangedMonth;
  // A month whose file is there but could not be read: its file is never
  // saved over while it stays unreadable.
  std::optional<calendar::YearMonth> unreadableMonth;
  MonthFileBase base;
};

// Every slot empty, every text empty, lastTextIndex -1. notesChangedMonth and
// unreadableMonth are kept.
void EmptyNotes(NotesStore& store);

void MarkNotesChanged(NotesStore& store, const calendar::YearMonth& month);
bool NotesChanged(const NotesStore& store);

// Hands out the next text. When the store would pass its last text it is
// compacted first (texts still in slots keep their notes); -1 when all 1000
// texts hold live notes.
int NewNoteText(NotesStore& store);

// Empties the slot's text and the slot; an empty slot is left alone. Out-of-range
// arguments are ignored.
void ClearSlot(NotesStore& store, int day, int hour, int slot);

}  // namespace notes
