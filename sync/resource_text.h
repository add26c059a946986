#pragma once
#include <string>
#include <string_view>

namespace calsync {

// What a calendar resource from the server holds, as far as the sync cares.
struct ResourceText {
  std::string uid;          // the one UID of its components
  bool hasEvent = false;    // a VEVENT
  bool hasJournal = false;  // a VJOURNAL
  std::string error;        // why it cannot be synced; then the rest is empty
  bool ok() const { return error.empty(); }
  // Only components the calendar does not show (a to-do, free/busy time):
  // the server's alone, never taken here nor deleted there.
  bool othersOnly() const { return ok() && !hasEvent && !hasJournal; }
};

// Reads one resource: a single VCALENDAR (checked and parsed by libical with
// the import's limits) whose VEVENT and VJOURNAL components all carry
// the same, non-empty UID (a repeat and its exceptions share one), as do
// its VTODO, VFREEBUSY and VAVAILABILITY ones.
ResourceText ReadResourceText(std::string_view text);

// The text as compared between the sides: lines unfolded, line ends as LF,
// no blank lines, without the stamps a server or client may rewrite at will
// (PRODID, DTSTAMP, LAST-MODIFIED, CREATED).
std::string ComparableText(std::string_view text);

}  // namespace calsync
