/*
 * Writes dates and months as ISO text and reads them back strictly. ParseIsoDate hands the first
 * seven characters to ParseIsoMonth and adds only the day, so both readers accept the same years
 * and months.
 */
#include "calendar/date.h"

#include <cstdio>

namespace calendar {

namespace {

// Digits at [first, first + count) of text as a number; -1 when any is not a digit.
int DigitsAt(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string IsoText(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string IsoText(const YearMonth& month) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
  return text;
}

std::optional<YearMonth> ParseIsoMonth(std::string_view text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  // A non-digit makes its number -1: the sign test catches it in the year, IsValid in the month.
  const YearMonth month{DigitsAt(text, 0, 4), DigitsAt(text, 5, 2)};
  if (month.year < 0 || !month.IsValid()) return std::nullopt;
  return month;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[7] != '-') return std::nullopt;
  const std::optional<YearMonth> month = ParseIsoMonth(text.substr(0, 7));
  // The size test above keeps index 9 in range; a day of -1 fails IsValid below.
  const int day = DigitsAt(text, 8, 2);
  if (!month) return std::nullopt;
  const Date date{month->year, month->month, day};
  if (!date.IsValid()) return std::nullopt;
  return date;
}

}  // namespace calendar
