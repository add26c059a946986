#pragma once
#include <string>

#include "calendar/date.h"

namespace calendar {

// Whether other calendars (the Gregorian one libical and other programs
// count by) have the day too: theirs lack 29 February of 1900, 2100, ...,
// which this calendar's leap rule has. What an export or a sync leaves out.
constexpr bool OthersHave(const Date& date) {
  if (!date.IsValid()) return false;
  if (date.month != 2 || date.day != 29) return true;
  return date.year % 100 != 0 || date.year % 400 == 0;
}

// What the export and the sync tell of the notes and diary days they left
// out: "Left out: 2 notes or days on a 29 February that other calendars do
// not have."
std::string LeftOutText(int count);

}  // namespace calendar
