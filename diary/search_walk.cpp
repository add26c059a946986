#include <algorithm>

#include "diary/search.h"

namespace diary {

bool StepSearchDate(calendar::Date& date, bool backward) {
  calendar::Date moved = date;
  if (backward) {
    if (moved.day > 1) {
      --moved.day;
    } else {
      moved.day = 31;
      if (moved.month > 1) {
        --moved.month;
      } else {
        moved.month = 12;
        --moved.year;
      }
    }
  } else {
    if (moved.day < 31) {
      ++moved.day;
    } else {
      moved.day = 1;
      if (moved.month < 12) {
        ++moved.month;
      } else {
        moved.month = 1;
        ++moved.year;
      }
    }
  }
  // File names and found days hold four-digit years; the walk stays in them.
  if (moved.year < calendar::kFirstYear || moved.year > calendar::kLastYear) return false;
  date = moved;
  return true;
}

void PrepareSearch(SearchState& state, const calendar::Date& openingDay,
                   const SearchOptions& options) {
  const bool backward = options.backward != 0;
  const int period = std::max<int>(1, options.periodMonths);  // [1, 32767]
  state.options = options;
  state.plain = PreparePlainPhrases(options);
  state.next = openingDay;
  state.fileName[0] = '\0';

  // The stop date keeps the opening day's day number. Its year is within
  // [1000 - 2731, 9999 + 2731]; past a bound it is never reached, since the
  // walk ends at the bound.
  int stopMonth = backward ? openingDay.month - period % 12 : openingDay.month + period % 12;
  int stopYear = backward ? openingDay.year - period / 12 : openingDay.year + period / 12;
  if (stopMonth < 1) {
    stopMonth += 12;
    --stopYear;
  } else if (stopMonth > 12) {
    stopMonth -= 12;
    ++stopYear;
  }
  state.stop = calendar::Date{stopYear, stopMonth, openingDay.day};

  // An opening day that names no file (never one the calendar selects) or
  // that sits on a year bound facing out leaves nothing to walk.
  state.over = IsDiaryDate(openingDay) && StepSearchDate(state.next, backward) ? 0 : 1;
}

}  // namespace diary
