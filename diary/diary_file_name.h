#pragma once
#include <string>

#include "diary/diary_date.h"
#include "storage/data_file_names.h"

namespace diary {

// Every buffer that holds a day file name: at most 22 characters and a zero byte.
inline constexpr int kDiaryNameSize = storage::kDayFileNameSize;

// "19950105.DIA" for 5 January 1995: the year in decimal without leading
// zeros, then two-digit month and day. The date is not validated; any int16
// values fit the buffer. Always zero-terminated.
void MakeDiaryBareName(int year, int month, int day, char (&name)[kDiaryNameSize]);

// "VESPRDAT/19950105.DIA": the bare name in the data directory.
std::string MakeDiaryFileName(const std::string& dataDirectory, int year, int month, int day);

}  // namespace diary
