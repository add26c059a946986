#include "diary/found_days.h"

#include <cstring>

#include "storage/data_directory.h"

namespace diary {

namespace {

// Puts a list whose fields were broken from outside back within its invariant.
void KeepInvariant(FoundDayList& list) {
  if (list.count < 0 || list.count > kLastFoundDaySlot) list.count = 0;
  if (list.position < 0 || list.position > list.count) list.position = list.count;
}

// The decimal number in name[first, first + digits), or -1 when a character
// there is not a digit.
int DigitsAt(const char* name, int first, int digits) {
  int value = 0;
  for (int i = first; i < first + digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    value = value * 10 + (name[i] - '0');
  }
  return value;
}

}  // namespace

void ClearFoundDays(FoundDayList& list) {
  list.position = 0;
  list.count = 0;
}

bool AppendFoundDay(FoundDayList& list, const calendar::Date& date) {
  if (!IsDiaryDate(date)) return false;
  KeepInvariant(list);
  if (list.position == kLastFoundDaySlot) {
    // Full and showing the last slot: drop the oldest hit.
    std::memmove(list.slots[1], list.slots[2],
                 sizeof list.slots[0] * static_cast<size_t>(kLastFoundDaySlot - 1));
  } else {
    ++list.position;
  }
  MakeDiaryBareName(date, list.slots[list.position]);
  list.count = list.position;
  return true;
}

bool FoundDayDate(const FoundDayList& list, int slot, calendar::Date& date) {
  if (slot < 1 || slot > list.count || list.count > kLastFoundDaySlot) return false;
  const char* name = list.slots[slot];
  // "YYYYMMDD.DIA": a four-digit year is all AppendFoundDay stores. memchr
  // first, so a slot without its zero byte is never read past its 23 bytes.
  if (std::memchr(name, '\0', kDiaryNameSize) == nullptr || std::strlen(name) != 12) return false;
  const calendar::Date read{DigitsAt(name, 0, 4), DigitsAt(name, 4, 2), DigitsAt(name, 6, 2)};
  if (!IsDiaryDate(read)) return false;
  date = read;
  return true;
}

std::string FoundDayFileName(const FoundDayList& list, const std::string& dataDirectory, int slot) {
  calendar::Date date;
  if (!FoundDayDate(list, slot, date)) return std::string();
  return MakeDiaryFileName(dataDirectory, date);
}

}  // namespace diary
