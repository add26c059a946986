#pragma once
#include <optional>
#include <string>

#include "calendar/date.h"
#include "ical/local_time.h"
#include "sync/local_side.h"

namespace calsync {

// One side of an item changed on both sides, as the user knows it: where it
// lies (in local time) and its words. The command line and the window each
// put it in their own words.
struct ConflictSide {
  enum class Kind { Note, Day, Series, Unreadable };
  Kind kind = Kind::Note;
  std::optional<calendar::Date> date;  // its (first) day; none when it has no start
  bool allDay = false;                 // a series of whole days
  bool repeats = false;                // a series with a rule
  int hour = 0;                        // a timed note or series, local time
  int minute = 0;
  std::string what;  // its words, quoted; for an unreadable one, why
};

// The side an item's text describes; none for an empty text (deleted there).
std::optional<ConflictSide> DescribeConflictSide(const std::string& text,
                                                 const ical::LocalZone& zone);

// A diary text or a long summary in a line, quoted: its first line, 60 bytes
// at most, never cut inside a character.
std::string QuotedLine(std::string text);

// An item changed on both sides, in one line for the command line: its
// day, its time and both texts, for instance
//   2026-12-17 9:30 AM: here "Dentist", on the server "Dentist at noon"
//   2026-12-17 (diary): here "Rain all day", deleted on the server
// Where the sides put it on different days or times, each says its own.
std::string ConflictLine(const ConflictItem& item, const ical::LocalZone& zone);

}  // namespace calsync
