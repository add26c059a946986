#pragma once
#include <cstdint>

#include "calendar/calendar_cursor.h"

namespace diary {

// A diary day. Search dates are not validated: every month has the days 1 to
// 31, so 30 February is a date like any other (its file simply never exists).
struct DiaryDate {
  int16_t year = 0;  // [calendar::kFirstYear, calendar::kLastYear] for every date that names a file
  int16_t month = 0;  // [1, 12]
  int16_t day = 0;    // [1, 31]
};

inline bool operator==(const DiaryDate& a, const DiaryDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// True when the date can name a day file: a four-digit year the calendar
// shows, month [1, 12], day [1, 31].
inline bool IsDiaryDate(int year, int month, int day) {
  return year >= calendar::kFirstYear && year <= calendar::kLastYear && month >= 1 && month <= 12 &&
         day >= 1 && day <= 31;
}

}  // namespace diary
