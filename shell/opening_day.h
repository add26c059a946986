#pragma once
#include <QString>
#include <optional>

#include "calendar/calendar_cursor.h"

// The cursor on an ISO date ("2024-05-06"), for `--day` and a reminder's
// "Open"; nothing for a text that names no date the calendar can show.
std::optional<calendar::CalendarCursor> CursorOfIsoDate(const QString& date);

// The cursor on a date; nothing for one the calendar cannot show.
std::optional<calendar::CalendarCursor> CursorOfDate(const calendar::Date& date);
