#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ical/owners.h"
#include "notes/events_text.h"

namespace notes {

// What a calendar file may hold at most, so that a damaged or hostile file
// costs bounded time and memory and is refused whole, with a reason.
inline constexpr std::int64_t kMaxFileBytes = 100 * 1024 * 1024;  // 100 MB
inline constexpr int kMaxComponents = 100'000;  // BEGIN lines: events, entries, zones, alarms

// A whole iCalendar file (an import's, a server's item), checked and parsed
// by libical before anything is taken from it.
struct [[nodiscard]] ParsedCalendar {
  std::vector<ical::Component> calendars;  // each a VCALENDAR; empty on error
  std::string error;                 // why the file is refused, for the user
  // Repeat rules libical could not read: their components are left without them.
  std::vector<UnreadRule> unreadRules;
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
