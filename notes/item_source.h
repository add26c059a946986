#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"

// What a calendar shows over a period, as the agenda lists it. This
// computer's notes are one source; every further calendar is another that
// gives its items the same way.
namespace notes {

struct AgendaItem {
  calendar::Date date;  // the day it shows on
  bool allDay = false;
  int hour = 0;       // [0, 23], for a timed item
  int minute = 0;     // [0, 59]
  int dayOfSpan = 1;  // an all-day item over several days: which of them this is, from 1
  int spanDays = 1;
  std::string text;        // its words (UTF-8), without the time
  std::string calendar;    // the name of the calendar it is in
  bool repeating = false;  // a day of a repeat (a changed day included)
};

// One calendar's items.
class ItemSource {
 public:
  virtual ~ItemSource() = default;
  // The calendar's name, for each item and the user.
  virtual std::string Name() const = 0;
  // The items of the days from..to (both included), day by day, each day's
  // in the order its schedule lists them: all-day ones first, then by time.
  virtual std::vector<AgendaItem> ItemsIn(const calendar::Date& from, const calendar::Date& to) = 0;
  // What could not be read while listing, one sentence each naming the file.
  virtual std::vector<std::string> Problems() const = 0;
};

}  // namespace notes
