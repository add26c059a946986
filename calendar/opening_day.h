#pragma once
#include <optional>
#include <string_view>

#include "calendar/calendar_cursor.h"

namespace calendar {

// The cursor on an ISO date ("2024-05-06"), for `--day` and a reminder's
// "Open"; nothing for a text that names no date the calendar can show.
std::optional<CalendarCursor> CursorOfIsoDate(std::string_view date);

// The cursor on a date; nothing for one the calendar cannot show.
std::optional<CalendarCursor> CursorOfDate(const Date& date);

}  // namespace calendar
