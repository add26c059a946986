#include "storage/data_file_names.h"

#include <cstdint>

namespace storage {

namespace {

// Writes value in decimal at out, at least minDigits digits; returns the end.
// Digits are written by hand: the search builds one name per date, and this
// keeps that free of allocation and of locale lookups.
char* PutDecimal(char* out, int32_t value, int minDigits) {
  if (value < 0) {
    *out++ = '-';
    value = -value;
  }
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (count < minDigits) digits[count++] = '0';
  while (count > 0) *out++ = digits[--count];
  return out;
}

int32_t ToInt16Range(int value) {
  // Callers hold 16-bit dates; anything wider is cut to 16 bits' range so the
  // name still fits its 23 bytes ("-32768" + "-32768" x2 + ".DIA" = 22).
  if (value < INT16_MIN) return INT16_MIN;
  if (value > INT16_MAX) return INT16_MAX;
  return value;
}

}  // namespace

std::string MonthFileBareName(const calendar::YearMonth& month) {
  return "MN" + std::to_string(month.year) + std::to_string(month.month) +
         std::string(kMonthFileEnding);
}

void DayFileBareName(const calendar::Date& date, char (&name)[kDayFileNameSize]) {
  char* out = name;
  out = PutDecimal(out, ToInt16Range(date.year), 1);
  out = PutDecimal(out, ToInt16Range(date.month), 2);
  out = PutDecimal(out, ToInt16Range(date.day), 2);
  for (const char c : kDayFileEnding) *out++ = c;
  *out = '\0';
}

}  // namespace storage
