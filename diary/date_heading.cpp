/*
 * Builds the two date headings by appending pieces to one string; the full form puts the weekday
 * and its connecting words in front of the short one.
 */
#include "diary/date_heading.h"

#include "calendar/date_words.h"
#include "calendar/weekday.h"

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
  // Added after the word and the number alike, which is why kDayConnector begins without a blank.
  out += ' ';
}

void AppendMonth(std::string& out, int month) {
  // Returning here skips the comma and blank, so month 0 of 1995 ends in "N/A1995".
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

std::string ShortDateHeading(const calendar::Date& date) {
  std::string heading;
  // Room for the longest usual heading, so the appends need not grow the string.
  heading.reserve(64);
  AppendOrdinal(heading, date.day);
  heading += kDayConnector;
  AppendMonth(heading, date.month);
  heading += std::to_string(date.year);
  return heading;
}

std::string FullDateHeading(const calendar::Date& date, calendar::Weekday weekday) {
  return std::string(calendar::WeekdayName(weekday)) + calendar::kWeekdayToOrdinal +
         ShortDateHeading(date);
}

}  // namespace diary
