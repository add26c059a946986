#include "notes/note_time.h"

#include "notes/entry_limits.h"

namespace notes {

namespace {

char At(std::string_view text, std::size_t i) {
  return i < text.size() ? text[i] : '\0';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The decimal value of a field: read from its first character up to the first
// non-digit; an empty field is 0. Capped, so long digit runs stay out of range
// without overflowing.
int DecimalValue(std::string_view field) {
  int value = 0;
  for (char c : field) {
    if (!IsDigit(c)) break;
    if (value < 100000) value = value * 10 + (c - '0');
  }
  return value;
}

// Up to count characters of text from position from (fewer near its end).
std::string_view Field(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return text.substr(from, count);
}

}  // namespace

SlotTime SlotOfTime(std::string_view text) {
  const std::size_t n = At(text, 1) == ':' ? 1 : 2;  // hour field length
  SlotTime result;
  result.hour = DecimalValue(Field(text, 0, n));
  result.minute = DecimalValue(Field(text, n + 1, 2));
  if (result.hour == 12) result.hour = 0;
  if (At(text, n + 4) == 'P') result.hour += 12;
  result.valid = result.hour >= 0 && result.hour <= 23 && result.minute >= 0 && result.minute <= 59;
  result.slot = result.valid ? result.minute / 5 : 0;
  return result;
}

std::string TimeText(int hour, int minute) {
  std::string text = std::to_string(hour < 13 ? hour : hour - 12);
  text += ':';
  if (minute >= 0 && minute < 10) text += '0';
  text += std::to_string(minute);
  text += hour > 11 ? " PM" : " AM";
  return text;
}

bool ReadTimeField(std::string_view fieldText, TimeOfDay& out) {
  // The field is read as a time buffer's worth of characters, like a zero-terminated text.
  std::string_view text = fieldText.substr(0, kEntryTimeSize);
  text = text.substr(0, text.find('\0'));

  std::size_t p = 0;
  while (p < text.size() && IsHexDigit(text[p])) ++p;
  int hour = DecimalValue(text.substr(0, p));
  const int minute = DecimalValue(Field(text, p + 1, 2));

  const bool pm = text.find_first_of("Pp") != std::string_view::npos;
  const bool m = text.find_first_of("Mm") != std::string_view::npos;
  if (pm) hour += 12;
  if (hour == 12 && !pm && m) hour = 0;  // 12 AM is the hour after midnight
  if (hour == 24) hour = 12;             // 12 PM is the hour after noon

  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
  out = TimeOfDay{hour, minute};
  return true;
}

}  // namespace notes
