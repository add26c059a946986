#pragma once
#include "calendar/calendar_cursor.h"
#include "calendar/moon_marks.h"
#include "notes/notes_store.h"
#include "notes/schedule.h"

// Every working store of the program, owned by the application for the whole
// run and handed to the windows by reference.
struct AppState {
  CalendarState calendar;
  MoonMarks moonMarks;
  NotesStore notes;
  ScheduleSettings schedule;
  EntryBuffers entry;
};
