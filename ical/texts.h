#pragma once
#include <libical/ical.h>

#include <string>

// The texts of iCalendar entries as the program keeps them.
namespace ical {

// A summary as one line: valid UTF-8, control characters as blanks, no
// blanks at either end.
std::string OneLine(const char* text);

// All DESCRIPTIONs of a journal entry, a blank line between them, or its
// SUMMARY when it has none; CR LF line ends, as the diary keeps them.
std::string JournalText(icalcomponent* journal);

}  // namespace ical
