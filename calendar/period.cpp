#include "calendar/period.h"

#include <algorithm>

namespace calendar {

namespace {

Date YearsAway(const Date& today, int years) {
  Date date{today.year + years, today.month, today.day};
  date.year = std::clamp(date.year, kFirstYear, kLastYear);
  date.day = std::min(date.day, date.Month().Days());
  return date;
}

}  // namespace

Period DefaultImportPeriod(const Date& today) {
  return Period{YearsAway(today, -1), YearsAway(today, 2)};
}

}  // namespace calendar
