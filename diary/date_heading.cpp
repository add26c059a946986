#include "diary/date_heading.h"

namespace diary {

namespace {

// Each phrase carries its own trailing separator, so the parts are joined
// with nothing between them.
constexpr const char* kWeekdayPhrases[7] = {
    "Saturday, the ",  "Sunday, the ",   "Monday, the ", "Tuesday, the ",
    "Wednesday, the ", "Thursday, the ", "Friday, the ",
};

constexpr const char* kOrdinalPhrases[31] = {
    "First ",        "Second ",         "Third ",         "Fourth ",        "Fifth ",
    "Sixth ",        "Seventh ",        "Eighth ",        "Ninth ",         "Tenth ",
    "Eleventh ",     "Twelfth ",        "Thirteenth ",    "Fourteenth ",    "Fifteenth ",
    "Sixteenth ",    "Seventeenth ",    "Eighteenth ",    "Nineteenth ",    "Twentieth ",
    "Twenty First ", "Twenty Second ",  "Twenty Third ",  "Twenty Fourth ", "Twenty Fifth ",
    "Twenty Sixth ", "Twenty Seventh ", "Twenty Eighth ", "Twenty Ninth ",  "Thirtieth ",
    "Thirty First ",
};

// Index 0 stands for a month number 0. "Janurary" is the program's own spelling.
constexpr const char* kMonthPhrases[13] = {
    "N/A",    "Janurary, ", "February, ",  "March, ",   "April, ",    "May, ",      "June, ",
    "July, ", "August, ",   "September, ", "October, ", "November, ", "December, ",
};

constexpr const char* kDayConnector = "day of ";

void AppendOrdinal(std::string& out, int day) {
  if (day >= 1 && day <= 31) {
    out += kOrdinalPhrases[day - 1];
  } else {
    out += std::to_string(day);
    out += ' ';
  }
}

void AppendMonth(std::string& out, int month) {
  if (month >= 0 && month <= 12) {
    out += kMonthPhrases[month];
  } else {
    out += std::to_string(month);
    out += ", ";
  }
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
  const int index = ((weekday % 7) + 7) % 7;  // [0, 6] for any weekday
  return kWeekdayPhrases[index] + ShortDateHeading(year, month, day);
}

}  // namespace diary
