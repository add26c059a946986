/*
 * Cuts a schedule line into views of its time and its note, which are valid only as long as the
 * characters of the line itself.
 */
#include "notes/schedule_line.h"

#include <algorithm>

#include "notes/entry_limits.h"

namespace notes {

LineParts SplitScheduleLine(std::string_view line) {
  LineParts parts;
  const std::size_t m = line.find('M');
  if (m == 6 || m == 7) {
    parts.programForm = true;
    parts.time = line.substr(0, m + 1);
    // In "9:30 AM Dentist" m is 6 and the note starts at 8; a line that ends at its "M" gets an
    // empty note.
    parts.note = m + 2 < line.size() ? line.substr(m + 2) : std::string_view{};
    return parts;
  }
  const std::size_t blank = line.find(' ');
  // The time part before the blank must fit the entry's time buffer.
  if (blank != std::string_view::npos && blank <= kEntryTimeLength) {
    parts.time = line.substr(0, blank);
    parts.note = line.substr(blank + 1);
  } else {
    parts.time = line.substr(0, std::min(line.size(), kEntryTimeLength));
  }
  return parts;
}

}  // namespace notes
