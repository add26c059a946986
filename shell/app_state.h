#pragma once
#include <string>

#include "calendar/calendar_cursor.h"
#include "calendar/moon_marks.h"
#include "diary/button_bar.h"
#include "diary/diary_text.h"
#include "diary/found_days.h"
#include "diary/search.h"
#include "diary/search_options.h"
#include "diary/shown_day.h"
#include "notes/events_file.h"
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
  diary::BarState bar = diary::BarState::OpeningDay;  // which of the bar's buttons can be pressed
  diary::ShownDay shown;  // the day OK saves into, and what reading it found
  diary::SearchOptions searchOptions;
  diary::SearchState searchState;
};

// Every working store of the program, owned by the application for the whole
// run and handed to the windows by reference.
struct AppState {
  calendar::CalendarState calendar;
  calendar::MoonMarks moonMarks;
  notes::NotesStore notes;
  // Repeating and all-day notes, from their own file beside the month files.
  notes::EventsStore events;
  notes::ScheduleSettings schedule;
  // The settings' last save failed: tried again on the next change and at close.
  bool scheduleUnsaved = false;
  notes::EntryBuffers entry;
  // Where the notes and the diary live: given by main (through the lock) or by
  // a test, never defaulted here.
  std::string dataDirectory;
  // This program's path, which the reminder agent and its autostart entry
  // run with --reminders. Set by main; empty in tests, where no agent starts.
  std::string program;
  DiaryState diary;
  // Counts the window's writes of data files, so that a sync running
  // meanwhile knows to look again before it writes an item here.
  unsigned long dataWrites = 0;
};
