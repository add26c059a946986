/*
 * Reads, writes and checks calendar dates, and derives the default import period from today's
 * date, kept within the calendar's years.
 */
#include "exchange/period.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "calendar/calendar_cursor.h"
#include "calendar/calendar_rules.h"
#include "calendar/clock.h"

namespace exchange {

std::optional<Date> ReadDate(std::string_view text) {
  const QDate date = QDate::fromString(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), "yyyy-MM-dd");
  // Qt accepts years the calendar lacks: "0999-05-01" parses here and is turned away by
  // IsCalendarDate below.
  if (!date.isValid()) return std::nullopt;
  const Date read{date.year(), date.month(), date.day()};
  if (!IsCalendarDate(read)) return std::nullopt;
  return read;
}

std::string DateText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

namespace {

Date YearsAway(const Date& today, int years) {
  Date date{today.year + years, today.month, today.day};
  // The year is clamped before the day, because the month's length depends on the final year:
  // 2028-02-29 less one year becomes 2027-02-28.
  date.year = std::clamp(date.year, calendar::kFirstYear, calendar::kLastYear);
  date.day = std::min(date.day, calendar::DaysInMonth(date.year, date.month));
  return date;
}

}  // namespace

Period DefaultImportPeriod(const Date& today) {
  return Period{YearsAway(today, -1), YearsAway(today, 2)};
}

Date Today() {
  const calendar::LocalClock clock = calendar::ReadLocalClock();
  return Date{clock.year, clock.month, clock.day};
}

// The month is tested before DaysInMonth is called, so that function is not asked about a month
// outside 1 to 12.
bool IsCalendarDate(const Date& date) {
  return date.year >= calendar::kFirstYear && date.year <= calendar::kLastYear &&
         date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= calendar::DaysInMonth(date.year, date.month);
}

}  // namespace exchange
