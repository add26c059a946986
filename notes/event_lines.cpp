#include "notes/event_lines.h"

#include "notes/note_time.h"

namespace notes {

namespace {

std::string SpanWords(const Occurrence& occurrence) {
  return notes::AllDayWords(occurrence.dayOfSpan, occurrence.spanDays);
}

}  // namespace

bool OccurrenceRepeats(const Occurrence& occurrence) {
  return occurrence.repeat != RepeatChoice::Never || occurrence.exception;
}

std::string AllDayWords(int dayOfSpan, int spanDays) {
  std::string words = "All day";
  if (spanDays > 1) {
    words += " (" + std::to_string(dayOfSpan) + " of " + std::to_string(spanDays) + ")";
  }
  return words;
}

std::string OccurrenceLine(const Occurrence& occurrence) {
  // The mark stands just before the note's words, after its time or "All day:".
  const std::string mark = OccurrenceRepeats(occurrence) ? std::string(kRepeatMark) + " " : std::string();
  if (occurrence.allDay) return SpanWords(occurrence) + ": " + mark + occurrence.text;
  return TimeText(occurrence.hour, occurrence.minute) + " " + mark + occurrence.text;
}

std::string OccurrenceWords(const Occurrence& occurrence) {
  if (occurrence.allDay) return SpanWords(occurrence) + ": " + occurrence.text;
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
