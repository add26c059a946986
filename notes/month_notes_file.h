#pragma once
#include <string>

#include "calendar/calendar_cursor.h"
#include "notes/notes_store.h"

namespace notes {

// The data directory a run uses unless told otherwise, under the current directory.
inline constexpr const char* kDefaultDataDirectory = "VESPRDAT";

// "VESPRDAT/MN19953.MDB" for March 1995 in the data directory "VESPRDAT".
std::string MonthNotesFileName(const std::string& dataDirectory, int year, int month);

struct FileResult {
  bool ok = true;
  std::string fileName;  // the file read or written (or that could not be)
  std::string error;     // why not; empty when ok
};

// Empties the store, reads the file of the cursor's month into it and clears
// notesLoadPending. A missing file is a month without notes; an empty file is
// deleted. Records the store cannot hold are passed over. A file that is there
// but cannot be read leaves the month empty and marked unreadable (see
// SaveMonthNotes); the result says which file and why.
FileResult LoadMonthNotes(NotesStore& store, calendar::CalendarState& state,
                          const std::string& dataDirectory);

// Writes the notes into the file of the month named by notesChangedMonth,
// atomically, creating the data directory when it is missing, and clears the
// marker. The store keeps its notes either way; on failure the marker stays
// set, the old file is whole and the result says which file and why.
// A month marked unreadable is read again first: when its file can now be
// read, its notes are filed under the ones typed since (a slot typed into
// keeps its note) and the whole month is written; while it still cannot be
// read, nothing is written.
FileResult SaveMonthNotes(NotesStore& store, const std::string& dataDirectory);

}  // namespace notes
