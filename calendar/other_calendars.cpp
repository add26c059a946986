/*
 * Words the one sentence that reports a count of left-out items.
 */
#include "calendar/other_calendars.h"

namespace calendar {

std::string LeftOutText(int count) {
  return "Left out: " + std::to_string(count) +
         " notes or days on a 29 February that other calendars do not have.";
}

}  // namespace calendar
