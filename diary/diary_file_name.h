#pragma once
#include <string>

#include "calendar/date.h"
#include "storage/data_file_names.h"

namespace diary {

// Every buffer that holds a day file name: at most 22 characters and a zero byte.
inline constexpr int kDiaryNameSize = storage::kDayFileNameSize;

// A search date: a four-digit year the calendar shows, month [1, 12] and day
// [1, 31]. The search steps over the days 1 to 31 of every month, so 30
// February is one (its file simply never exists); every such date can name a
// day file.
constexpr bool IsDiaryDate(const calendar::Date& date) {
  return calendar::IsCalendarYear(date.year) && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= 31;
}

// "19950105.DIA" for 5 January 1995: the year in decimal without leading
// zeros, then two-digit month and day. The date is not validated; any values
// fit the buffer. Always zero-terminated.
void MakeDiaryBareName(const calendar::Date& date, char (&name)[kDiaryNameSize]);

// "VESPRDAT/19950105.DIA": the bare name in the data directory.
std::string MakeDiaryFileName(const std::string& dataDirectory, const calendar::Date& date);

}  // namespace diary
