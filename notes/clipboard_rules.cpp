#include "notes/clipboard_rules.h"

#include "notes/entry_text.h"
#include "notes/note_time.h"
#include "notes/schedule_line.h"

namespace notes {

std::string NotePartOfLine(std::string_view line) {
  return std::string(SplitScheduleLine(line).note);
}

std::string TimePartOfLine(std::string_view line) {
  return std::string(SplitScheduleLine(line).time);
}

std::string CutTimeOfLine(std::string_view line) {
  const LineParts parts = SplitScheduleLine(line);
  if (parts.programForm || line.size() <= kEntryTimeLength) {
    return std::string(line.substr(0, kEntryTimeLength));
  }
  return std::string(parts.time);
}

std::string PastedNote(std::string_view clipboardText) {
  // The clipboard text is zero-terminated; the note keeps what its buffer holds.
  return std::string(FittedNote(clipboardText));
}

bool PastedNoteIsCut(std::string_view clipboardText) {
  return FittedNote(clipboardText).size() < clipboardText.substr(0, clipboardText.find('\0')).size();
}

StoreResult RemoveNoteOfLine(NotesStore& store, const calendar::CalendarState& state,
                             EntryBuffers& entry, std::string_view line) {
  SetEntryTime(entry, {});
  SetEntryNote(entry, {});
  if (line.empty()) return StoreResult::BadTime;  // no line selected: nothing changes

  SetEntryTime(entry, CutTimeOfLine(line));
  const SlotTime time = SlotOfTime(EntryTimeText(entry));
  const int day = state.cursor.day;
  if (!time.valid || day < 1 || day > kSlotDays) {
    SetEntryTime(entry, {});
    return StoreResult::BadTime;
  }
  // The slot cleared here must be the one the note is filed into.
  if (state.notesLoadPending != 0) {
    SetEntryTime(entry, {});
    return StoreResult::NotLoaded;
  }

  ClearSlot(store, day, time.hour, time.slot);
  MarkNotesChanged(store, state.cursor.ShownMonth());
  // The slot is empty now, so a stored text is free: this files the time alone.
  return StoreNote(store, state, entry);
}

StoreResult PasteNoteOnLine(NotesStore& store, const calendar::CalendarState& state,
                            EntryBuffers& entry, std::string_view line,
                            std::string_view clipboardText) {
  SetEntryTime(entry, {});
  if (line.empty()) return StoreResult::BadTime;  // no line selected: nothing changes

  SetEntryTime(entry, TimePartOfLine(line));
  SetEntryNote(entry, PastedNote(clipboardText));
  const std::optional<calendar::YearMonth> changedBefore = store.notesChangedMonth;
  MarkNotesChanged(store, state.cursor.ShownMonth());
  const StoreResult result = StoreNote(store, state, entry);
  if (result != StoreResult::Stored) store.notesChangedMonth = changedBefore;
  return result;
}

}  // namespace notes
