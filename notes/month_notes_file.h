#pragma once
#include <optional>
#include <string>

#include "calendar/calendar_cursor.h"
#include "notes/month_merge.h"
#include "notes/notes_store.h"
#include "storage/failure.h"

namespace notes {

// "VESPRDAT/MN19953.MDB" for March 1995 in the data directory "VESPRDAT".
std::string MonthNotesFileName(const std::string& dataDirectory, const calendar::YearMonth& month);

struct [[nodiscard]] FileResult {
  bool ok = true;
  std::string fileName;                     // the file read or written (or that could not be)
  std::optional<storage::Failure> failure;  // what failed, on which path, and why
  std::string error;                        // the failure in words; empty when ok
  MergeCount merge;  // a save over a file another program changed: what it took in
};

// Empties the store and reads the notes of any month into it, remembering the
// file as read (the base of a later merge). A missing file is a month without
// notes; an empty file is deleted. Records the store cannot hold are passed
// over. A file that is there but cannot be read (or is not a regular file)
// leaves the month empty and marked unreadable (see SaveMonthNotes); the
// result says which file and why.
FileResult LoadMonthNotes(NotesStore& store, const std::string& dataDirectory,
                          const calendar::YearMonth& month);

// Reads the notes of a month for a reader beside the window (the printed
// page of --print-pdf): as LoadMonthNotes, but it changes no file (an empty
// one stays) and keeps nothing for a later save or merge.
FileResult ReadMonthNotes(NotesStore& store, const std::string& dataDirectory,
                          const calendar::YearMonth& month);

// The same for the month of the cursor, clearing notesLoadPending.
FileResult LoadMonthNotes(NotesStore& store, calendar::CalendarState& state,
                          const std::string& dataDirectory);

// Writes the notes into the file of the month named by notesChangedMonth,
// atomically, creating the data directory when it is missing, and clears the
// marker. The store keeps its notes either way; on failure the marker stays
// set, the old file is whole and the result says which file and why.
// When the file changed on disk since it was read (another program, a sync
// tool), it is read again and merged slot by slot first (MergeMonthNotes):
// the user's changes go over the file's, a slot changed on both sides is
// asked about, and the store then holds the merged month.
// A month marked unreadable is read again first: when its file can now be
// read, its notes are filed under the ones typed since (a slot typed into
// keeps its note) and the whole month is written; while it still cannot be
// read, nothing is written.
FileResult SaveMonthNotes(NotesStore& store, const std::string& dataDirectory,
                          const ConflictQuestion& ask = nullptr);

// True when the file of the store's loaded month is not what it was when last
// read or written: changed, replaced, removed or created by another program.
bool MonthFileChanged(const NotesStore& store, const std::string& dataDirectory);

}  // namespace notes
