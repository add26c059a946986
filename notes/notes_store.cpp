#include "notes/notes_store.h"

#include <algorithm>
#include <cstring>

namespace notes {

namespace {

bool IsTextIndex(int i) {
  return i >= 0 && i < kNoteTexts;
}

bool InTable(int day, int hour, int slot) {
  return day >= 1 && day <= kSlotDays && hour >= 0 && hour < kSlotHours && slot >= 0 &&
         slot < kSlotsPerHour;
}

// Marks the texts some slot points at; returns how many there are.
int MarkLiveTexts(const NotesStore& store, bool (&live)[kNoteTexts]) {
  std::memset(live, 0, sizeof live);
  int count = 0;
  for (const auto& day : store.slotTable.slot) {
    for (const auto& hour : day) {
      for (int16_t index : hour) {
        if (IsTextIndex(index) && !live[index]) {
          live[index] = true;
          ++count;
        }
      }
    }
  }
  return count;
}

// Moves the live texts to the front in index order (so a move never lands on
// a text still to be moved), renumbers the slots and zeroes the rest.
void CompactTexts(NotesStore& store, const bool (&live)[kNoteTexts]) {
  int16_t newIndex[kNoteTexts];
  int16_t next = 0;
  for (int i = 0; i < kNoteTexts; ++i) {
    newIndex[i] = -1;
    if (!live[i]) continue;
    if (next != i) std::memcpy(store.texts.text[next], store.texts.text[i], kNoteTextSize);
    newIndex[i] = next++;
  }
  for (int i = next; i < kNoteTexts; ++i) std::memset(store.texts.text[i], 0, kNoteTextSize);
  for (auto& day : store.slotTable.slot) {
    for (auto& hour : day) {
      for (int16_t& index : hour) index = IsTextIndex(index) ? newIndex[index] : int16_t{-1};
    }
  }
  store.lastTextIndex = static_cast<int16_t>(next - 1);
}

}  // namespace

void EmptyNotes(NotesStore& store) {
  for (auto& day : store.slotTable.slot) {
    for (auto& hour : day) {
      for (int16_t& index : hour) index = -1;
    }
  }
  // Texts past lastTextIndex were never handed out since the store was
  // made or compacted, and are empty already.
  const int used = std::min<int>(store.lastTextIndex + 1, kNoteTexts);
  for (int i = 0; i < used; ++i) store.texts.text[i][0] = '\0';
  store.lastTextIndex = -1;
}

void MarkNotesChanged(NotesStore& store, const calendar::YearMonth& month) {
  store.notesChangedMonth = month;
}

bool NotesChanged(const NotesStore& store) {
  return store.notesChangedMonth.has_value();
}

int NewNoteText(NotesStore& store) {
  if (store.lastTextIndex < -1 || store.lastTextIndex >= kNoteTexts - 1) {
    // Texts are never taken back one by one, so a long session of edits
    // runs out of fresh ones; reclaim the texts no slot uses any more.
    bool live[kNoteTexts];
    if (MarkLiveTexts(store, live) == kNoteTexts) return -1;  // untouched: every text is a note
    CompactTexts(store, live);
  }
  store.lastTextIndex = static_cast<int16_t>(store.lastTextIndex + 1);
  return store.lastTextIndex;
}

void ClearSlot(NotesStore& store, int day, int hour, int slot) {
  if (!InTable(day, hour, slot)) return;
  int16_t& index = store.slotTable.slot[day - 1][hour][slot];
  if (IsTextIndex(index)) std::memset(store.texts.text[index], 0, kNoteTextSize);
  index = -1;
}

}  // namespace notes
