#pragma once
#include <string>

#include "calendar/date.h"
#include "cli/exchange_command.h"

namespace cli {

// --add TEXT: files the note a line of quick entry (notes::ReadQuickEntry)
// describes and says what it filed, when and in which file: a timed note
// that does not repeat in its month's file (placed as an import places
// one: a taken time goes to the next free one of its hour), an all-day or
// repeating note in EVENTS.ICS. Holds the data directory's lock, as
// --import does, and refuses while the window holds it. A line it cannot
// read is refused (kExitBadArguments) saying what it understood; nothing
// is filed then.
CommandOutcome RunAdd(const std::string& dataDirectory, const std::string& line,
                      const calendar::Date& today);

}  // namespace cli
