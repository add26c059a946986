#pragma once
#include <string>

// A month file (UTF-8) of one record whose note, as its slot keeps it, names
// another time than the slot it was filed in: another program's file. The
// record reads "1M 35" + 400 accents, so it is filed at 1:35 AM; its fifth
// character ("5" and the accents, 801 bytes) does not fit a stored text, so
// the slot keeps "1M 3", which reads 1:03 AM. Export, sync and reminders
// must all take the note to be at 1:35 AM, where it is filed.
inline std::string CutTimeMonthFile(int day) {
  std::string record = (day < 10 ? "0" : "") + std::to_string(day) + "1M 35";
  for (int i = 0; i < 400; ++i) record += "\xCC\x81";  // U+0301, a combining acute accent
  return "\xEF\xBB\xBF" + record + "\n";
}
inline constexpr int kCutTimeHour = 1;
inline constexpr int kCutTimeMinute = 35;
