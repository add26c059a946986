#pragma once
#include <cstddef>
#include <string_view>

namespace notes {

// Where the time part and the note part of a schedule line lie.
//
// The program writes lines as "9:30 AM Dentist" or "10:30 AM Meeting": the
// first "M" at position 6 or 7 ends the time part, and the note part begins
// two characters after it. A line of another form (only a foreign month file
// holds one) is split at its first blank within the first kEntryTimeSize
// characters, or has a time part of its first kEntryTimeLength characters and
// no note part; its time part never exceeds kEntryTimeLength characters.
struct LineParts {
  std::string_view time;
  std::string_view note;
  bool programForm = false;  // the first "M" lies at position 6 or 7
};

LineParts SplitScheduleLine(std::string_view line);

}  // namespace notes
