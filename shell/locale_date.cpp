/*
 * Reads and writes dates in a locale's short format, working out the four-digit form anew on each
 * call. Writing uses the same format that reading tries first.
 */
#include "shell/locale_date.h"

#include <QDate>

#include "calendar/typed_date.h"

namespace {

bool HasTwoDigitYearOnly(const QString& format) {
  // "yyyy" contains "yy" as well, so the second test is what keeps a long format from being
  // widened again.
  return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

}  // namespace

QString FourDigitYearFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  if (HasTwoDigitYearOnly(format)) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return format;
}

std::optional<calendar::Date> LocaleDate(const QString& typed, const QLocale& locale,
                                         int thisYear) {
  const QString text = typed.trimmed();
  const QDate full = locale.toDate(text, FourDigitYearFormat(locale));
  if (full.isValid()) return calendar::Date{full.year(), full.month(), full.day()};
  const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
  if (!HasTwoDigitYearOnly(shortFormat)) return std::nullopt;
  const QDate twoDigits = locale.toDate(text, shortFormat);
  if (!twoDigits.isValid()) return std::nullopt;
  // Parsing puts a two-digit year into some century; % 100 drops it, so 1926 gives 26 and thisYear
  // decides the century.
  return calendar::Date{calendar::FullYearOfTwoDigits(twoDigits.year() % 100, thisYear),
                        twoDigits.month(), twoDigits.day()};
}

QString LocaleDateText(const calendar::Date& date, const QLocale& locale) {
  return locale.toString(QDate(date.year, date.month, date.day), FourDigitYearFormat(locale));
}
