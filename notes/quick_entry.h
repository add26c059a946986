#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"
#include "notes/events_edit.h"
#include "notes/note_time.h"
#include "notes/repeat_rule.h"

// Quick entry: a note from one line such as "tomorrow 9:30 Dentist",
// "fri 18:00 Choir", "2027-01-05 Flight to Oslo" (all day: no time) or
// "every monday 8:00 Standup". The line is
//   [when] [at] [time] note
// where when is "today", "tomorrow", a weekday ("fri", "friday": the first
// such day from today on), a date YYYY-MM-DD, or "every" with "day",
// "weekday", "week", "month", "year" (each optionally followed by the date
// it starts on, else today) or a weekday's name (weekly from the first such
// day). The time is the note dialog's ("9:30", "18:00", "6:30 pm", "9am"),
// written with ":" or "." or an am/pm so that a number of the note is never
// taken for one. A line needs a when or a time; a time alone is today.
namespace notes {

struct QuickEntry {
  calendar::Date date;            // the note's (first) day
  std::optional<TimeOfDay> time;  // none: all day
  RepeatChoice repeat = RepeatChoice::Never;
  std::string note;  // its words, at most kEntryNoteLength characters
  bool cut = false;  // the words were longer and were cut to fit
};

struct QuickEntryReading {
  std::optional<QuickEntry> entry;  // none when the line is refused
  // What was understood, for the user: "Wednesday 2027-01-06, 9:30 AM,
  // "Dentist"" or, when refused, the part before the fault.
  std::string understood;
  std::string refusal;  // why the line was refused; empty when read
};

// Reads line with today's date (from the clock seam, by the caller).
QuickEntryReading ReadQuickEntry(std::string_view line, const calendar::Date& today);

// "Wednesday 2027-01-06, 9:30 AM" / "Tuesday 2027-01-05, all day", and ",
// every week" when it repeats: the when of a reading, for every message.
std::string QuickEntryWhen(const QuickEntry& entry);

// The note dialog's values for the entry: a plain note (IsPlainNote) when it
// has a time and does not repeat, which belongs in its month's file; else an
// all-day or repeating note for the events file (AddEventNote).
EventNote EventNoteOf(const QuickEntry& entry);

}  // namespace notes
