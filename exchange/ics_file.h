#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ical/owners.h"
#include "notes/events_text.h"

namespace exchange {

// A whole iCalendar file, checked and parsed by libical before anything is
// imported from it.
struct [[nodiscard]] ParsedCalendar {
  std::vector<ical::Component> calendars;  // each a VCALENDAR; empty on error
  std::string error;                 // why the file is refused, for the user
  // Repeat rules libical could not read: their components are left without them.
  std::vector<notes::UnreadRule> unreadRules;
  bool ok() const { return error.empty(); }
};

// Refuses a text with a zero byte (no text file), more than kMaxComponents
// components, a component left open at its end (a cut file), or no VCALENDAR.
ParsedCalendar ParseCalendarText(std::string_view text);

// Refuses a file over kMaxFileBytes before reading it, and one that cannot be read.
ParsedCalendar ReadCalendarFile(const std::string& path);

// The bytes of a calendar file, by the same rules: only a regular file (never
// a pipe or a device, which could keep the read waiting), at most
// kMaxFileBytes. Returns why it was refused, or "" with text read.
std::string ReadCalendarFileText(const std::string& path, std::string& text);

}  // namespace exchange
