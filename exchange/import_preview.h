#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"
#include "exchange/import_summary.h"

namespace exchange {

// One note, repeating or all-day note, or diary day as an import would file it.
struct PreviewRow {
  calendar::Date date;   // a repeating or all-day note: the first day of the period it shows on
  bool diary = false;    // a diary day; else a note
  int minuteOfDay = 0;   // a note's time once filed, [0, 1439]; 0 for an all-day note
  std::string time;      // a note's time as the schedule shows it ("9:35 AM"); "" for a day
                         // and an all-day note of the events file
  std::string text;      // the note as filed (cut), or the first line of the day's new text
  bool allDay = false;   // an all-day event
  bool eventsFile = false;  // a repeating or all-day note of the events file, whole
  bool repeat = false;   // of the events file: a repeating note
  bool updated = false;  // of the events file: replaces the version there
  bool moved = false;    // its own time was taken
  bool extended = false; // a day that has a text already
};

// What an import would do, computed without writing anything: the summary the
// import would then give, and the notes and days it would file.
struct ImportPreview {
  ImportSummary summary;
  int allDayNotes = 0;  // of summary.notesAdded: changed days of a whole day, without their series
  std::vector<PreviewRow> first;  // the first few by date, then time

  // Called by the dry run for each note and day it would file, in filing
  // order, and for each note of the events file it would add or replace.
  void Note(PreviewRow entry);
  void Day(PreviewRow entry);
  void EventNote(PreviewRow entry);
  // Puts the first few of the notes and days noted in date order.
  void Finish();

 private:
  std::vector<PreviewRow> notes_;
  std::vector<PreviewRow> days_;
  std::vector<PreviewRow> events_;
};

inline constexpr std::size_t kFirstPreviewed = 8;

// The preview in words, one fact a line, in the conditional: nothing is filed yet.
std::string ImportPreviewText(const ImportPreview& preview);

}  // namespace exchange
