#include "notes/event_lines.h"

#include "notes/note_time.h"

namespace notes {

namespace {

bool Repeats(const Occurrence& occurrence) {
  return occurrence.repeat != RepeatChoice::Never || occurrence.exception;
}

// "All day", "All day (2 of 3)": where the line's own words begin.
std::string AllDayWords(const Occurrence& occurrence) {
  std::string words = "All day";
  if (occurrence.spanDays > 1) {
    words += " (" + std::to_string(occurrence.dayOfSpan) + " of " +
             std::to_string(occurrence.spanDays) + ")";
  }
  return words;
}

}  // namespace

std::string OccurrenceLine(const Occurrence& occurrence) {
  // The mark stands just before the note's words, after its time or "All day:".
  const std::string mark = Repeats(occurrence) ? std::string(kRepeatMark) + " " : std::string();
  if (occurrence.allDay) return AllDayWords(occurrence) + ": " + mark + occurrence.text;
  return TimeText(occurrence.hour, occurrence.minute) + " " + mark + occurrence.text;
}

std::string OccurrenceWords(const Occurrence& occurrence) {
  if (occurrence.allDay) return AllDayWords(occurrence) + ": " + occurrence.text;
  return TimeText(occurrence.hour, occurrence.minute) + " " + occurrence.text;
}

std::string OccurrenceSpoken(const Occurrence& occurrence) {
  const std::string words = OccurrenceWords(occurrence);
  // A changed day of a repeat has no rule of its own to describe.
  const std::string how = occurrence.exception ? std::string("A repeating note, changed on this day")
                                               : occurrence.repeatDescription;
  return how.empty() ? words : words + ". " + how + ".";
}

}  // namespace notes
