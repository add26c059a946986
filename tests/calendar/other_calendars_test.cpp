#include "calendar/other_calendars.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

TEST(OtherCalendars, LackOnlyTheLeapDaysOfCenturiesNotDividedBy400) {
  struct Case {
    Date date;
    bool othersHave;
  };
  const Case cases[] = {
      {{1900, 2, 29}, false}, {{2100, 2, 29}, false}, {{1800, 2, 29}, false}, {{2000, 2, 29}, true},
      {{1600, 2, 29}, true},  {{1996, 2, 29}, true},  {{1900, 2, 28}, true},  {{1900, 3, 1}, true},
      {{2100, 12, 31}, true}, {{1995, 2, 29}, false},  // no day of this calendar either
      {{1995, 13, 1}, false}, {{1995, 4, 31}, false}, {{1995, 1, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(OthersHave(c.date), c.othersHave) << IsoText(c.date);
}

// Every day of the years the files name: the two calendars part only there.
TEST(OtherCalendars, AgreeOnEveryOtherDayOfTheCalendarYears) {
  int lacking = 0;
  for (Date date{kFirstYear, 1, 1}; date.year <= kLastYear; date = AddDays(date, 1)) {
    if (OthersHave(date)) continue;
    EXPECT_EQ(date.month, 2) << IsoText(date);
    EXPECT_EQ(date.day, 29) << IsoText(date);
    EXPECT_NE(date.year % 400, 0) << IsoText(date);
    EXPECT_EQ(date.year % 100, 0) << IsoText(date);
    ++lacking;
  }
  EXPECT_EQ(lacking, 68);  // the century years of 1000-9999 less the 22 divided by 400
}

TEST(OtherCalendars, LeftOutIsToldWithItsCount) {
  EXPECT_EQ(LeftOutText(2),
            "Left out: 2 notes or days on a 29 February that other calendars do not have.");
}

}  // namespace
