#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"
#include "notes/notes_store.h"

namespace notes {

// A note of a day an earlier year recalls.
struct RecalledNote {
  calendar::Date date;
  std::string line;  // "2019: 9:30 AM Dentist" (UTF-8), the note as the schedule lists it
};

struct [[nodiscard]] RecalledNotes {
  std::vector<RecalledNote> notes;      // newest day first, each day's in time order
  std::vector<std::string> unreadable;  // each month file there that could not be read, in words
};

// "On this day" for the notes: the notes of the month files on the days of
// earlier years that day recalls (calendar::ForEachRecalledDay, 29 February
// included as it says). Only the month files of those years are looked for
// (one failed open per year without one) and each is read once, into
// scratch, a store the caller owns and may reuse. Repeating and all-day
// notes are not among them: they come back by their own rules. Reads and
// never writes; a file that cannot be read is left out and named.
RecalledNotes RecallNotes(NotesStore& scratch, const std::string& dataDirectory,
                          const calendar::Date& day);

// What the dialog says above the list: "Notes of 5 Janurary in earlier
// years:", or, without any, "No notes of 5 Janurary in earlier years."
std::string RecalledNotesHeading(const calendar::Date& day, bool any);

}  // namespace notes
