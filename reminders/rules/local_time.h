#pragma once
#include <cstdint>
#include <string>

// Local wall-clock time as plain numbers, so the rules never read a clock:
// the agent passes "now" in, tests pass any moment they like.
namespace reminders {

struct Date {
  int year = 1995;  // in full
  int month = 1;    // [1, 12]
  int day = 1;      // [1, 31]

  friend auto operator<=>(const Date&, const Date&) = default;
};

// Days counted from 1 January of year 0 under the calendar's own rules (every
// fourth year a leap year), so dates agree with the month grid.
int64_t DayNumber(const Date& date);
Date DateOfDayNumber(int64_t dayNumber);

// [1, 7], 1 = Sunday, as the calendar cursor counts.
int WeekdayOf(const Date& date);

// Local seconds: DayNumber * 86400 + seconds of the day. Only differences and
// order mean anything; time zones and summer time are the caller's (a shift
// looks like a jump of the clock).
inline constexpr int64_t kSecondsPerDay = 86400;
int64_t LocalSeconds(const Date& date, int hour, int minute, int second = 0);
Date DateOfLocalSeconds(int64_t seconds);

// The month after (year, month): December is followed by January of the next year.
Date NextMonth(const Date& date);

// "2024-05-06"; ParseIsoDate reads it back, false for anything else.
std::string IsoDate(const Date& date);
bool ParseIsoDate(const std::string& text, Date& out);

}  // namespace reminders
