#pragma once
#include <string>

#include "calendar/calendar_cursor.h"
#include "calendar/moon_marks.h"
#include "diary/diary_text.h"
#include "diary/found_days.h"
#include "diary/search.h"
#include "diary/search_options.h"
#include "notes/month_notes_file.h"
#include "notes/notes_store.h"
#include "notes/schedule.h"

// What the diary window shows and searches; it outlives the window.
struct DiaryState {
  // The shown day's text as read, which an unedited OK writes back byte for byte.
  diary::DiaryTextBuffer text;
  // Where found days and the search read into, once for the run.
  diary::DiaryTextBlock block;
  diary::FoundDayList foundDays;
  std::string shownDayFile;  // the file OK saves into
  // The shown day's file holds more than the text (too long, or a zero byte):
  // OK asks before writing the shorter text over it.
  bool shownShortened = false;
  // The shown day's file is there but could not be read: OK never writes over it.
  bool shownUnreadable = false;
  int64_t shownFileSize = 0;
  diary::SearchOptions searchOptions;
  diary::SearchState searchState;
};

// Every working store of the program, owned by the application for the whole
// run and handed to the windows by reference.
struct AppState {
  calendar::CalendarState calendar;
  calendar::MoonMarks moonMarks;
  notes::NotesStore notes;
  notes::ScheduleSettings schedule;
  // The settings' last save failed: tried again on the next change and at close.
  bool scheduleUnsaved = false;
  notes::EntryBuffers entry;
  // Where the notes and the diary live: given by main (through the lock) or by
  // a test, never defaulted here.
  std::string dataDirectory;
  DiaryState diary;
};
