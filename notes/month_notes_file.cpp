#include "notes/month_notes_file.h"

#include <cstdio>
#include <filesystem>

#include "notes/file_io.h"
#include "notes/month_notes_records.h"

namespace {

constexpr const char* kDataDirectory = "VESPRDAT";

}  // namespace

std::string MonthNotesFileName(int year, int month) {
  return std::string(kDataDirectory) + "/MN" + std::to_string(year) + std::to_string(month) +
         ".MDB";
}

void LoadMonthNotes(NotesStore& store, CalendarState& state) {
  EmptyNotes(store);
  const std::string name = MonthNotesFileName(state.cursor.year, state.cursor.month);
  std::string bytes;
  // A file that cannot be opened or read is a month without notes.
  if (ReadWholeFile(name, bytes) == ReadStatus::Read) {
    if (bytes.empty()) {
      std::remove(name.c_str());  // a month whose notes were all removed
    } else {
      ReadMonthNotesRecords(store, bytes);
    }
  }
  state.notesLoadPending = 0;
}

SaveResult SaveMonthNotes(NotesStore& store) {
  const int32_t month = store.notesChangedMonth;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(kNoteTexts) * (kNoteTextSize + 2));
  AppendMonthNotesRecords(store, bytes);

  // Whatever becomes of the file, the callers go on with an empty store and
  // no pending change (a load follows every save); a failure is returned for
  // the caller to show, the notes it could not write are gone.
  store.notesChangedMonth = 0;
  EmptyNotes(store);

  SaveResult result;
  if (month == 0) return result;  // nothing changed since the last load
  if (month < 0 || month % 100 < 1 || month % 100 > 12) {
    result.ok = false;
    result.error = "no month to save the notes into (" + std::to_string(month) + ")";
    return result;
  }
  result.fileName = MonthNotesFileName(month / 100, month % 100);

  std::error_code ec;
  std::filesystem::create_directories(kDataDirectory, ec);
  if (ec) {
    result.ok = false;
    result.error = std::string("cannot create ") + kDataDirectory + ": " + ec.message();
    return result;
  }
  // An empty file is written too: the next load of the month deletes it.
  result.ok = WriteFileAtomically(result.fileName, bytes, result.error);
  return result;
}
