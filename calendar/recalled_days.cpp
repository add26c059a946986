/*
 * Walks back one year at a time, handing each recalled day to a visitor, and words the label for
 * such a day.
 */
#include "calendar/recalled_days.h"

#include "calendar/date_words.h"

namespace calendar {

namespace {

// 28 February of a year whose February ends there.
bool IsLastDayOfShortFebruary(const Date& day) {
  return day.month == 2 && day.day == 28 && !IsLeapYear(day.year);
}

}  // namespace

void ForEachRecalledDay(const Date& day, const RecalledDayVisit& visit) {
  if (!day.IsValid()) return;
  const bool leapDaysToo = IsLastDayOfShortFebruary(day);
  for (int year = day.year - 1; year >= kFirstYear; --year) {
    const Date own{year, day.month, day.day};
    if (leapDaysToo && IsLeapYear(year)) visit(Date{year, 2, 29});
    // For 29 February, years without a leap day give an invalid date here and are passed over.
    if (own.IsValid()) visit(own);
  }
}

std::string RecalledDayLabel(const Date& recalled, const Date& day) {
  std::string label = std::to_string(recalled.year);
  // 29 February 2016 recalled on 28 February 2019 gives "2016, 29 February".
  if (recalled.day != day.day && recalled.month >= 1 && recalled.month <= 12) {
    label += ", " + std::to_string(recalled.day) + " " + EnglishMonthName(recalled.month);
  }
  return label;
}

}  // namespace calendar
