#pragma once
#include <string>

#include "calendar/calendar_cursor.h"
#include "notes/notes_store.h"

// "VESPRDAT/MN19953.MDB" for March 1995, relative to the current directory.
std::string MonthNotesFileName(int year, int month);

// Empties the store, reads the file of the cursor's month into it and clears
// notesLoadPending. A missing file is a month without notes; an empty file is
// deleted. Records the store cannot hold are passed over.
void LoadMonthNotes(NotesStore& store, CalendarState& state);

struct SaveResult {
  bool ok = true;
  std::string fileName;  // the file written (or that could not be written)
  std::string error;     // why it could not be written; empty when ok
};

// Writes the notes into the file of the month named by notesChangedMonth
// (atomically: a failed save leaves the old file whole), clears the marker and
// empties the store. Creates the data directory when it is missing.
SaveResult SaveMonthNotes(NotesStore& store);
