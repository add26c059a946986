#pragma once
#include <string>
#include <string_view>

namespace calsync {

// Which of its own fields a note or diary day changed here since the sync
// took or sent it.
struct ChangedHere {
  bool start = false;        // its day or time
  bool summary = false;      // a note's words
  bool description = false;  // a diary day's text
};

// The server's item with the fields changed here taken from the local
// item's text, and all else it holds kept: a place, alarms, guests,
// categories, a longer description, the rest of a summary a note cuts to 24
// characters. A note keeps only a time and words, so sending its own text
// would strip those from the server, and from every other device. A new
// start keeps the event's length; the stamps say the item changed now.
// Returns "" when either text cannot be read, or does not hold exactly one
// event or journal entry of the same kind.
std::string ServerItemWithLocalFields(std::string_view serverText, std::string_view localText,
                                      ChangedHere changed);

}  // namespace calsync
