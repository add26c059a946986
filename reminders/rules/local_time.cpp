/*
 * Converts between a date with its time of day and a single count of seconds.
 */
#include "reminders/rules/local_time.h"

namespace reminders {

int64_t LocalSeconds(const calendar::Date& date, int hour, int minute, int second) {
  return calendar::DayNumber(date) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

calendar::Date DateOfLocalSeconds(int64_t seconds) {
  // Division truncates toward zero: -1 / 86400 is 0, and the negative remainder takes it down to
  // day -1, where that second lies.
  const int64_t days = seconds / kSecondsPerDay - (seconds % kSecondsPerDay < 0 ? 1 : 0);
  return calendar::DateOfDayNumber(days);
}

}  // namespace reminders
