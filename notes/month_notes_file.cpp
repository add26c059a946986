#include "notes/month_notes_file.h"

#include "notes/file_io.h"
#include "notes/month_notes_records.h"

namespace notes {

namespace {

int32_t MonthKey(int year, int month) {
  return year * 100 + month;
}

// Files the notes of a month that could not be read at load under the ones
// typed since; false while its file still cannot be read.
bool TakeInUnreadMonth(NotesStore& store, const std::string& fileName, std::string& error) {
  std::string bytes;
  std::string why;
  switch (ReadWholeFile(fileName, bytes, &why)) {
    case ReadStatus::Failed:
      error = why + "; the file is left as it is and not saved over";
      return false;
    case ReadStatus::Read:
      ReadMonthNotesRecords(store, bytes, RecordMerge::KeepFilledSlots);
      break;
    case ReadStatus::Missing:
      break;
  }
  store.unreadableMonth = 0;
  return true;
}

}  // namespace

std::string MonthNotesFileName(const std::string& dataDirectory, int year, int month) {
  return PathIn(dataDirectory, "MN" + std::to_string(year) + std::to_string(month) + ".MDB");
}

FileResult LoadMonthNotes(NotesStore& store, calendar::CalendarState& state,
                          const std::string& dataDirectory) {
  EmptyNotes(store);
  state.notesLoadPending = 0;
  const calendar::CalendarCursor& cursor = state.cursor;
  FileResult result;
  result.fileName = MonthNotesFileName(dataDirectory, cursor.year, cursor.month);
  const int32_t month = MonthKey(cursor.year, cursor.month);
  if (store.unreadableMonth == month) store.unreadableMonth = 0;
  std::string bytes;
  switch (ReadWholeFile(result.fileName, bytes, &result.error)) {
    case ReadStatus::Missing:
      break;
    case ReadStatus::Failed:
      result.ok = false;
      store.unreadableMonth = month;
      break;
    case ReadStatus::Read:
      if (bytes.empty()) {
        std::string ignored;
        RemoveFile(result.fileName, ignored);  // a month whose notes were all removed
      } else {
        ReadMonthNotesRecords(store, bytes);
      }
      break;
  }
  return result;
}

FileResult SaveMonthNotes(NotesStore& store, const std::string& dataDirectory) {
  FileResult result;
  const int32_t month = store.notesChangedMonth;
  if (month == 0) return result;  // nothing changed since the last load
  if (month < 0 || month % 100 < 1 || month % 100 > 12) {
    result.ok = false;
    result.error = "no month to save the notes into (" + std::to_string(month) + ")";
    return result;
  }
  result.fileName = MonthNotesFileName(dataDirectory, month / 100, month % 100);
  if (store.unreadableMonth == month &&
      !TakeInUnreadMonth(store, result.fileName, result.error)) {
    result.ok = false;
    return result;
  }
  if (!EnsureDirectory(dataDirectory, result.error)) {
    result.ok = false;
    return result;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(kNoteTexts) * (kNoteTextSize + 2));
  AppendMonthNotesRecords(store, bytes);
  // An empty file is written too: the next load of the month deletes it.
  result.ok = WriteFileAtomically(result.fileName, bytes, result.error);
  if (result.ok) store.notesChangedMonth = 0;
  return result;
}

}  // namespace notes
