#pragma once
#include <string>
#include <string_view>

#include "calendar/date.h"

namespace storage {

// The names of the data files inside the data directory.

inline constexpr std::string_view kMonthFileEnding = ".MDB";
inline constexpr std::string_view kDayFileEnding = ".DIA";
// The identities of the calendar entries an import has filed, one a line, so
// that importing the same file again adds nothing.
inline constexpr std::string_view kImportedUidsFileName = "IMPORTED.UID";

// "MN19953.MDB" for March 1995: the year, then the month without padding.
std::string MonthFileBareName(const calendar::YearMonth& month);

// Every buffer that holds a day file name: at most 22 characters and a zero byte.
inline constexpr int kDayFileNameSize = 23;

// "19950105.DIA" for 5 January 1995: the year in decimal without leading
// zeros, then two-digit month and day. The date is not validated (the diary
// search names 30 February too); values beyond 16 bits are cut to its range,
// so the name always fits. Always zero-terminated; no allocation, as the
// search builds one name per date.
void DayFileBareName(const calendar::Date& date, char (&name)[kDayFileNameSize]);

}  // namespace storage
