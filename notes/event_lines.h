#pragma once
#include <string>

#include "notes/occurrences.h"

namespace notes {

// The mark drawn in the line of a repeating note.
inline constexpr const char* kRepeatMark = "\u21BB";  // ↻

// Whether the occurrence is a day of a repeat (a day changed on its own included).
bool OccurrenceRepeats(const Occurrence& occurrence);

// "All day", "All day (2 of 3)": where an all-day line's own words begin.
std::string AllDayWords(int dayOfSpan, int spanDays);

// What the schedule shows for a repeating or all-day note:
// "9:30 AM ↻ Standup", "All day: Holiday", "All day: ↻ Birthday",
// "All day (2 of 3): Trip". The mark stands where it does not move the time.
std::string OccurrenceLine(const Occurrence& occurrence);

// The line without the mark, as a reminder says it: "9:30 AM Standup",
// "All day: Holiday", "All day (1 of 3): Trip".
std::string OccurrenceWords(const Occurrence& occurrence);

// What a screen reader says for that line: the line without the mark, then
// how the note repeats: "9:30 AM Standup. Repeats every week."
std::string OccurrenceSpoken(const Occurrence& occurrence);

}  // namespace notes
