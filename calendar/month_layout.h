#pragma once
#include <string>

#include "calendar/calendar_cursor.h"

namespace calendar {

inline constexpr int kCellCount = 37;
inline constexpr const char* kColumnHeading = "Su Mo Tu We Th Fr Sa";
inline constexpr const char* kMonthPrompt = "Click on Day to view Notes";

// Day shown in cell [1, 37], or 0 when the cell is blank.
int DayOfCell(const CalendarCursor& cursor, int cell);
// Cell [1, 37] of day [1, daysInMonth].
int CellOfDay(const CalendarCursor& cursor, int day);
// "1".."31" for a shown day, "  " (two blanks) for a blank cell.
std::string CellText(const CalendarCursor& cursor, int cell);
// Window caption, e.g. "March, 1994"; January reads "Janurary,1996".
std::string MonthCaption(const CalendarCursor& cursor);
// A printout's title of the month, a page apart from the window: the
// month's English name, a blank and the year, e.g. "January 1996".
std::string PrintedMonthTitle(const YearMonth& month);
// Heading of the selected day, e.g. "Wednesday, the Twenty Third".
std::string DayHeading(const CalendarCursor& cursor);

}  // namespace calendar
