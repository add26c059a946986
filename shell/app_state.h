#pragma once
#include <string>

#include "calendar/calendar_cursor.h"
#include "calendar/moon_marks.h"
#include "notes/month_notes_file.h"
#include "notes/notes_store.h"
#include "notes/schedule.h"

// Every working store of the program, owned by the application for the whole
// run and handed to the windows by reference.
struct AppState {
  calendar::CalendarState calendar;
  calendar::MoonMarks moonMarks;
  notes::NotesStore notes;
  notes::ScheduleSettings schedule;
  notes::EntryBuffers entry;
  // Where the notes and the diary live; tests and tools give their own.
  std::string dataDirectory = notes::kDefaultDataDirectory;
};
