#include "calendar/month_layout.h"

#include "calendar/date_words.h"

namespace calendar {

int DayOfCell(const CalendarCursor& cursor, int cell) {
  if (cell < 1 || cell > kCellCount) return 0;
  const int day = cell - cursor.firstCellOffset;
  return (day >= 1 && day <= cursor.daysInMonth) ? day : 0;
}

int CellOfDay(const CalendarCursor& cursor, int day) {
  return day + cursor.firstCellOffset;
}

std::string CellText(const CalendarCursor& cursor, int cell) {
  const int day = DayOfCell(cursor, cell);
  return day == 0 ? std::string("  ") : std::to_string(day);
}

std::string MonthCaption(const CalendarCursor& cursor) {
  if (cursor.month < 1 || cursor.month > 12) return std::to_string(cursor.year);
  // January's comma has never had a blank after it; the caption keeps it that way.
  const char* comma = cursor.month == 1 ? "," : ", ";
  return std::string(kMonthNames[cursor.month - 1]) + comma + std::to_string(cursor.year);
}

std::string PrintedMonthTitle(const YearMonth& month) {
  if (!month.IsValid()) return std::to_string(month.year);
  return std::string(EnglishMonthName(month.month)) + " " + std::to_string(month.year);
}

std::string DayHeading(const CalendarCursor& cursor) {
  // An out-of-range field gives no heading rather than a read past the tables.
  if (cursor.weekday < 1 || cursor.weekday > 7 || cursor.day < 1 || cursor.day > 31) return {};
  return std::string(WeekdayName(cursor.SelectedWeekday())) + kWeekdayToOrdinal +
         kOrdinalWords[cursor.day - 1];
}

}  // namespace calendar
