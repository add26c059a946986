#include "reminders/rules/local_time.h"

#include <cstdio>

#include "calendar/calendar_rules.h"

namespace reminders {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t DayNumber(const Date& date) {
  return calendar::DayNumber(date.year, date.month, date.day);
}

Date DateOfDayNumber(int64_t dayNumber) {
  // Four years are 1461 days; the leap year comes first in each group.
  Date date;
  int64_t year = FloorDiv(dayNumber, 1461) * 4;
  int64_t rest = dayNumber - calendar::DayNumber(static_cast<int>(year), 1, 1);
  while (rest >= (calendar::IsLeapYear(static_cast<int>(year)) ? 366 : 365)) {
    rest -= calendar::IsLeapYear(static_cast<int>(year)) ? 366 : 365;
    ++year;
  }
  date.year = static_cast<int>(year);
  date.month = 1;
  while (rest >= calendar::DaysInMonth(date.year, date.month)) {
    rest -= calendar::DaysInMonth(date.year, date.month);
    ++date.month;
  }
  date.day = static_cast<int>(rest) + 1;
  return date;
}

int WeekdayOf(const Date& date) {
  // 1 January 2000 was a Saturday (7).
  const int64_t offset = DayNumber(date) - DayNumber(Date{2000, 1, 1});
  return static_cast<int>(((offset % 7) + 7 + 6) % 7) + 1;
}

int64_t LocalSeconds(const Date& date, int hour, int minute, int second) {
  return DayNumber(date) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

Date DateOfLocalSeconds(int64_t seconds) {
  return DateOfDayNumber(FloorDiv(seconds, kSecondsPerDay));
}

Date NextMonth(const Date& date) {
  if (date.month == 12) return Date{date.year + 1, 1, 1};
  return Date{date.year, date.month + 1, 1};
}

std::string IsoDate(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

bool ParseIsoDate(const std::string& text, Date& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  Date date;
  date.year = std::stoi(text.substr(0, 4));
  date.month = std::stoi(text.substr(5, 2));
  date.day = std::stoi(text.substr(8, 2));
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > calendar::DaysInMonth(date.year, date.month)) {
    return false;
  }
  out = date;
  return true;
}

}  // namespace reminders
