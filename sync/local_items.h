#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "ical/local_time.h"
#include "ical/owners.h"

namespace calsync {

// The texts of the items the data files give, each one VCALENDAR. They are
// made from what the files hold alone, the same bytes every time (no stamp
// of the moment), so an item's hash changes only when the user changed it.

// A note: a VEVENT as the export makes it (DTSTART its day and time as a
// floating time, DURATION the schedule's minute step, SUMMARY its words).
std::string NoteItemText(const std::string& uid, const calendar::Date& date, int hour, int minute,
                         std::string_view note, int minuteStep);

// A diary day: a VJOURNAL (DTSTART;VALUE=DATE, DESCRIPTION its text with LF
// line ends). text is UTF-8.
std::string DayItemText(const std::string& uid, const calendar::Date& date, std::string_view text);

// The components of uid in calendar (a repeat with its changed days, in
// the order of their RECURRENCE-IDs after the rule's own), with the
// VTIMEZONEs they name.
std::string SeriesItemText(icalcomponent* calendar, const std::string& uid);

// What the note dialog would keep of a summary: one line, its first 24
// characters (whole characters), no blanks at either end.
std::string NoteOfSummary(std::string_view summary);

// Where a server's item goes here.
enum class ItemKind {
  Note,    // a one-off timed event with words: a note at its local day and time
  Day,     // a dated journal entry: its day's diary text
  Series,  // anything else (a repeat, an all-day event, ...): the events file, as it came
};

struct IncomingItem {
  std::string error;  // it cannot be read; the rest is empty
  ItemKind kind = ItemKind::Series;
  std::string uid;
  calendar::Date date;  // Note, Day: local
  int hour = 0;         // Note: local
  int minute = 0;
  std::string note;     // Note: as the slot keeps it (NoteOfSummary)
  std::string dayText;  // Day: UTF-8, CR LF line ends, as the day file keeps it
  ical::Component calendar;  // the VCALENDAR as parsed
  bool ok() const { return error.empty(); }
};

// Reads one item's text (one VCALENDAR whose entries share one UID) and
// says where it goes. Times with a zone are taken to local time.
IncomingItem ReadIncomingItem(std::string_view text, const ical::LocalZone& zone);

// The entries of a series as compared between the sides: each component
// without its stamps (DTSTAMP, LAST-MODIFIED, CREATED), in a fixed order,
// without the zones (a zone is the same wherever it is defined).
std::string ComparableSeries(icalcomponent* calendar);

// The calendar's entries (VEVENT, VJOURNAL, VTODO) in their order, of any UID.
std::vector<icalcomponent*> ComponentsOf(icalcomponent* calendar);

// A UID of the form "...@vespria" with "-n" before its "@": what a note or
// day takes when the UID its slot would give belongs to another item.
std::string AlternateUid(const std::string& uid, int n);

}  // namespace calsync
