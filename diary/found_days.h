#pragma once
#include <cstdint>
#include <string>

#include "diary/diary_file_name.h"

namespace diary {

inline constexpr int kFoundDaySlots = 100;  // slot 0 is never used
inline constexpr int kLastFoundDaySlot = kFoundDaySlots - 1;

// The days searches have found since the diary window last showed its opening
// day. Slots hold bare file names ("19950105.DIA"), not paths, so the date's
// characters sit at fixed places whatever the data directory is.
// Invariant: 0 <= position <= count <= 99. Outlives the diary window.
struct FoundDayList {
  char slots[kFoundDaySlots][kDiaryNameSize] = {};
  int16_t position = 0;  // [0, count], the slot shown; 0 is the opening day
  int16_t count = 0;     // [0, 99], slots 1..count are filled
};

// Position and count become 0; the slots keep their bytes but are never read again.
void ClearFoundDays(FoundDayList& list);

// Records a day a search has just found; it becomes the shown slot.
// - position == count < 99: the next slot; position and count grow by one.
// - position == count == 99: the oldest hit is dropped and the rest move down
//   one slot, so the 99 latest are kept and slot 98 is the hit before this one.
// - position < count (the window went back with ">>"): the hit takes slot
//   position + 1 and the later slots are dropped (count = the new position),
//   so no slot that no hit filled is ever shown.
// A date that cannot name a file (see IsDiaryDate) is refused: false, list unchanged.
bool AppendFoundDay(FoundDayList& list, const calendar::Date& date);

// The date of slot [1, count], read from its name by character position.
// false, date untouched, for a slot outside 1..count or a name that does not
// hold a date.
bool FoundDayDate(const FoundDayList& list, int slot, calendar::Date& date);

// The file of slot [1, count] in the data directory; empty outside 1..count.
std::string FoundDayFileName(const FoundDayList& list, const std::string& dataDirectory, int slot);

}  // namespace diary
