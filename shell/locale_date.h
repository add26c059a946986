#pragma once
#include <QLocale>
#include <QString>
#include <optional>

#include "calendar/date.h"

// Dates as the user's locale writes them (its short format), for Go to Date.

// The short format with the year in four digits ("M/d/yy" becomes "M/d/yyyy"),
// so that an example and a typed date name their century.
QString FourDigitYearFormat(const QLocale& locale);

// The date the locale reads from typed: in the short format with a four-digit
// year, or in the short format itself, whose two-digit year is taken nearest
// thisYear (calendar::FullYearOfTwoDigits). Nothing when neither reads.
std::optional<calendar::Date> LocaleDate(const QString& typed, const QLocale& locale,
                                         int thisYear);

// How the locale writes date, the year in four digits: "12/17/2026".
QString LocaleDateText(const calendar::Date& date, const QLocale& locale);
