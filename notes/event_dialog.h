#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"
#include "notes/events_edit.h"
#include "notes/occurrences.h"
#include "notes/repeat_rule.h"

// What the note dialog offers and shows for repeating and all-day notes.
namespace notes {

// The Repeat choices in the dialog's order; "Custom (from import)" only for
// a note whose rule the dialog cannot show.
std::vector<RepeatChoice> RepeatChoicesOffered(bool custom);

// The words of a choice for a note on date: RepeatChoiceText, with the day
// named for the monthly ones ("Every month on the 15th", "Every month on
// the second Tuesday").
std::string RepeatChoiceWords(RepeatChoice choice, const calendar::Date& date);

// A note the dialog makes that belongs in the month file: a time, no repeat.
inline bool IsPlainNote(const EventNote& note) {
  return note.repeat == RepeatChoice::Never && !note.allDay;
}

// The dialog's values for an occurrence: its day, time, text, and its
// series' repeat and last day. An occurrence changed on its own day reads
// its series' repeat as well.
EventNote EventNoteOf(const EventsStore& store, const Occurrence& occurrence);

// Whether a dialog's values change anything of the note they were opened with.
bool SameEventNote(const EventNote& a, const EventNote& b);

// The note of uid as a question about it names it: "2026-03-03, 9:30 AM,
// repeats every week"; "2026-12-25, all day, repeats every year"; "a note
// removed here" when the store no longer holds it.
std::string EventWhen(const EventsStore& store, const std::string& uid);

}  // namespace notes
