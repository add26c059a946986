#pragma once
#include <string>

namespace diary {

// "Thursday, the Fifth day of Janurary, 1995" for the diary window's opening
// day. weekday is the calendar cursor's [1, 7], 1 = Sunday; it picks its
// phrase by weekday mod 7, so 7 is Saturday. At most 52 characters for a
// four-digit year.
std::string FullDateHeading(int year, int month, int day, int weekday);

// "Fifth day of Janurary, 1995" for a day reached through a search.
std::string ShortDateHeading(int year, int month, int day);

// Values no valid file name gives never index a table: a day outside
// [1, 31] is written as its number and a blank ("32 "), a month outside
// [0, 12] as its number, a comma and a blank ("13, ").

}  // namespace diary
