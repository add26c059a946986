#include "calendar/month_layout.h"

namespace calendar {

namespace {

// January's comma has never had a blank after it; the caption keeps it that way.
constexpr const char* kCaptionPrefix[12] = {
    "Janurary,", "February, ", "March, ",     "April, ",   "May, ",      "June, ",
    "July, ",    "August, ",   "September, ", "October, ", "November, ", "December, ",
};

constexpr const char* kWeekdayPhrase[7] = {
    "Sunday, the ",   "Monday, the ", "Tuesday, the ",  "Wednesday, the ",
    "Thursday, the ", "Friday, the ", "Saturday, the ",
};

constexpr const char* kOrdinal[31] = {
    "First",        "Second",         "Third",         "Fourth",        "Fifth",
    "Sixth",        "Seventh",        "Eighth",        "Ninth",         "Tenth",
    "Eleventh",     "Twelfth",        "Thirteenth",    "Fourteenth",    "Fifteenth",
    "Sixteenth",    "Seventeenth",    "Eighteenth",    "Nineteenth",    "Twentieth",
    "Twenty First", "Twenty Second",  "Twenty Third",  "Twenty Fourth", "Twenty Fifth",
    "Twenty Sixth", "Twenty Seventh", "Twenty Eighth", "Twenty Ninth",  "Thirtieth",
    "Thirty First",
};

}  // namespace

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
  return kCaptionPrefix[cursor.month - 1] + std::to_string(cursor.year);
}

std::string DayHeading(const CalendarCursor& cursor) {
  // An out-of-range field gives no heading rather than a read past the tables.
  if (cursor.weekday < 1 || cursor.weekday > 7 || cursor.day < 1 || cursor.day > 31) return {};
  return std::string(kWeekdayPhrase[cursor.weekday - 1]) + kOrdinal[cursor.day - 1];
}

}  // namespace calendar
