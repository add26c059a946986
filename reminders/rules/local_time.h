#pragma once
#include <cstdint>

#include "calendar/date.h"

// Local wall-clock time as plain numbers, so the rules never read a clock:
// the agent passes "now" in, tests pass any moment they like.
namespace reminders {

// Local seconds: calendar::DayNumber * 86400 + seconds of the day. Only
// differences and order mean anything; time zones and summer time are the
// caller's (a shift looks like a jump of the clock).
inline constexpr int64_t kSecondsPerDay = 86400;
int64_t LocalSeconds(const calendar::Date& date, int hour, int minute, int second = 0);
calendar::Date DateOfLocalSeconds(int64_t seconds);

}  // namespace reminders
