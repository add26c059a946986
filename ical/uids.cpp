/*
 * Derives each UID from the date and clock alone, so equal input repeats it: 2024-01-10 09:05
 * gives 20240110T090500-note@vespria.
 */
#include "ical/uids.h"

#include <cstdio>

namespace ical {

std::string NoteUid(const calendar::Date& date, int hour, int minute) {
  char uid[48];
  std::snprintf(uid, sizeof uid, "%04d%02d%02dT%02d%02d00-note@vespria", date.year, date.month,
                date.day, hour, minute);
  return uid;
}

std::string DiaryUid(const calendar::Date& date) {
  char uid[40];
  std::snprintf(uid, sizeof uid, "%04d%02d%02d-diary@vespria", date.year, date.month, date.day);
  return uid;
}

}  // namespace ical
