/*
 * Settles what a typed date means, trying the ISO form before the locale's reading, and places
 * two-digit years in a century.
 */
#include "calendar/typed_date.h"

namespace calendar {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone becomes empty, which also keeps npos out of substr.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

TypedDate ReadTypedDate(std::string_view typed, const std::optional<Date>& localeDate,
                        std::string_view example) {
  const std::string_view text = Trimmed(typed);
  TypedDate entry;
  std::optional<Date> date = ParseIsoDate(text);
  if (!date && localeDate && localeDate->IsValid()) date = localeDate;
  if (!date) {
    entry.message = "\"" + std::string(text) + "\" is not a date. Type it as " +
                    std::string(example) + " or as 2026-12-17.";
    return entry;
  }
  // Set before the year check, so a date outside the years is still handed back.
  entry.date = *date;
  if (!IsCalendarYear(date->year)) {
    entry.result = TypedDateResult::OutsideYears;
    entry.message = "The calendar shows the years " + std::to_string(kFirstYear) + " to " +
                    std::to_string(kLastYear) + "; " + IsoText(*date) + " is outside them.";
    return entry;
  }
  entry.result = TypedDateResult::Show;
  return entry;
}

int FullYearOfTwoDigits(int twoDigits, int thisYear) {
  // The double modulo keeps the remainder in [0, 99] even for a negative year.
  const int century = thisYear - ((thisYear % 100) + 100) % 100;
  int year = century + twoDigits;
  // In 2026, 80 first gives 2080, past 2075, and so becomes 1980; in 1980, 20 first gives 1920,
  // before 1930, and becomes 2020.
  if (year > thisYear + 49) year -= 100;
  if (year < thisYear - 50) year += 100;
  return year;
}

}  // namespace calendar
