#pragma once
#include <optional>
#include <string>

#include "calendar/date.h"
#include "notes/events_file.h"
#include "notes/repeat_rule.h"

namespace notes {

// What the note dialog gives for a repeating or all-day note.
struct EventNote {
  calendar::Date date;  // its (first) day
  bool allDay = false;
  int hour = 0;    // [0, 23] unless all day
  int minute = 0;  // [0, 59]
  std::string text;
  RepeatChoice repeat = RepeatChoice::Never;  // Custom: keep the rule it has
  std::optional<calendar::Date> until;        // the last day it may repeat on
};

// Which days of a repeat an edit or a deletion takes.
enum class EditScope {
  OnlyThisDay,   // an exception: the day is taken out of the rule
  ThisAndLater,  // the rule ends the day before; a new one starts that day
  EveryDay,      // the whole series
};

// A plain note for the month file: where "Only this day" of a timed repeat
// was edited, the caller files it there.
struct PlainNote {
  calendar::Date date;
  int hour = 0;
  int minute = 0;
  std::string text;
};

struct [[nodiscard]] EventEdit {
  bool ok = true;
  std::string error;                   // why nothing was changed
  std::string uid;                     // the note added, or the series that goes on
  std::optional<PlainNote> plainNote;  // to be filed in the month file
};

// A new UID: time, a random part, and "@vespria" as the export's have.
std::string NewEventUid();

// Adds a repeating or all-day note (a note with a time that never repeats
// belongs in the month file and is refused here).
EventEdit AddEventNote(EventsStore& store, const EventNote& note);

// Changes the whole series of uid: text, time or all day, and the repeat
// (RepeatChoice::Custom keeps the rule as it came). The series keeps its
// first day; its taken-out and changed days keep theirs.
EventEdit ChangeSeries(EventsStore& store, const std::string& uid, const EventNote& note);

// Deletes the occurrence the rule gave on original (Occurrence::original).
EventEdit DeleteOccurrence(EventsStore& store, const std::string& uid,
                           const calendar::Date& original, EditScope scope);

// Changes the occurrence of original to the dialog's values. OnlyThisDay
// takes the day out of the rule and hands back the plain note to file (an
// all-day note becomes a single all-day note of its own); ThisAndLater ends
// the rule the day before and starts a new series (new UID) from that day
// with the values; EveryDay is ChangeSeries.
EventEdit ChangeOccurrence(EventsStore& store, const std::string& uid,
                           const calendar::Date& original, EditScope scope, const EventNote& note);

}  // namespace notes
