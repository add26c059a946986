#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"
#include "cli/exchange_command.h"
#include "notes/agenda.h"

namespace cli {

// The options of --agenda as typed; empty for the default.
struct AgendaArguments {
  std::string days;    // 1 to 366; 7 by default
  std::string from;    // YYYY-MM-DD; today by default
  std::string format;  // "text" (the default) or "json"
};

inline constexpr const char* kAgendaUsage =
    "Usage: vespria --agenda [--days N] [--from YYYY-MM-DD] [--format text|json]\n";

// --agenda: the coming days' items of this computer's calendar on standard
// output. Only reads, takes no lock, so it runs beside the window. A bad
// option is refused (kExitBadArguments) with the usage line; a file that
// cannot be read is named on standard error and the rest still listed.
CommandOutcome RunAgenda(const std::string& dataDirectory, const AgendaArguments& arguments,
                         const calendar::Date& today);

// The text form: a heading for each day with items ("Tuesday 2027-01-05"),
// then one line an item ("  9:30 AM   Dentist", "  All day   ↻ Birthday"),
// the calendar's name after it when there are several calendars.
std::string AgendaText(const std::vector<notes::AgendaDay>& agenda, bool nameCalendars);

// The JSON form: a list of objects {"date": "2027-01-05", "time": "09:30"
// or null, "allDay": false, "text": ..., "calendar": ..., "repeating": false}.
std::string AgendaJson(const std::vector<notes::AgendaDay>& agenda);

// text as a JSON string, quotes included: UTF-8 kept, a byte that is no
// part of a UTF-8 character written as U+FFFD, controls as \u escapes.
std::string JsonString(std::string_view text);

}  // namespace cli
