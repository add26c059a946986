#include "diary/date_heading.h"

#include "calendar/date_words.h"

namespace diary {

namespace {

// What a month number 0 reads as; the year follows it directly.
constexpr const char* kNoMonth = "N/A";

constexpr const char* kDayConnector = "day of ";

void AppendOrdinal(std::string& out, int day) {
  if (day >= 1 && day <= 31) {
    out += calendar::kOrdinalWords[day - 1];
  } else {
    out += std::to_string(day);
  }
  out += ' ';
}

void AppendMonth(std::string& out, int month) {
  if (month == 0) {
    out += kNoMonth;  // with no comma after it
    return;
  }
  if (month >= 1 && month <= 12) {
    out += calendar::kMonthNames[month - 1];
  } else {
    out += std::to_string(month);
  }
  out += ", ";
}

}  // namespace

std::string ShortDateHeading(int year, int month, int day) {
  std::string heading;
  heading.reserve(64);
  AppendOrdinal(heading, day);
  heading += kDayConnector;
  AppendMonth(heading, month);
  heading += std::to_string(year);
  return heading;
}

std::string FullDateHeading(int year, int month, int day, int weekday) {
  // By weekday mod 7, so 7 (and 0) is Saturday, for any weekday.
  const int mod7 = ((weekday % 7) + 7) % 7;
  const int sundayFirst = (mod7 + 6) % 7;
  return std::string(calendar::kWeekdayNames[sundayFirst]) + calendar::kWeekdayToOrdinal +
         ShortDateHeading(year, month, day);
}

}  // namespace diary
