#pragma once

// The English words of dates, for the calendar window's caption and heading
// and for the diary's headings alike. "Janurary" is the program's own
// spelling.
namespace calendar {

// By month [1, 12] at index month - 1.
inline constexpr const char* kMonthNames[12] = {
    "Janurary", "February", "March",     "April",   "May",      "June",
    "July",     "August",   "September", "October", "November", "December",
};

// The month's name as English spells it, for the pages that are not the
// window's own (the printout): only January's differs from the table's.
constexpr const char* EnglishMonthName(int month) {
  if (month < 1 || month > 12) return "";
  return month == 1 ? "January" : kMonthNames[month - 1];
}

// By weekday [1, 7], 1 = Sunday, at index weekday - 1.
inline constexpr const char* kWeekdayNames[7] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// By day [1, 31] at index day - 1.
inline constexpr const char* kOrdinalWords[31] = {
    "First",        "Second",         "Third",         "Fourth",        "Fifth",
    "Sixth",        "Seventh",        "Eighth",        "Ninth",         "Tenth",
    "Eleventh",     "Twelfth",        "Thirteenth",    "Fourteenth",    "Fifteenth",
    "Sixteenth",    "Seventeenth",    "Eighteenth",    "Nineteenth",    "Twentieth",
    "Twenty First", "Twenty Second",  "Twenty Third",  "Twenty Fourth", "Twenty Fifth",
    "Twenty Sixth", "Twenty Seventh", "Twenty Eighth", "Twenty Ninth",  "Thirtieth",
    "Thirty First",
};

// What stands between a weekday and the ordinal of its day: "Sunday, the First".
inline constexpr const char* kWeekdayToOrdinal = ", the ";

}  // namespace calendar
