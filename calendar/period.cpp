/*
 * Derives the default import period by shifting today's year both ways.
 */
#include "calendar/period.h"

#include <algorithm>

namespace calendar {

namespace {

calendar::Date YearsAway(const calendar::Date& today, int years) {
  calendar::Date date{today.year + years, today.month, today.day};
  date.year = std::clamp(date.year, calendar::kFirstYear, calendar::kLastYear);
  // After the year, since February's length depends on it: 29 February 2024 less a year is 28
  // February 2023.
  date.day = std::min(date.day, date.Month().Days());
  return date;
}

}  // namespace

Period DefaultImportPeriod(const calendar::Date& today) {
  return Period{YearsAway(today, -1), YearsAway(today, 2)};
}

}  // namespace calendar
