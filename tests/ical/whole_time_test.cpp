// The one check of a whole time, on the cases where the import, the events
// file and the sync used to check differently.
#include <gtest/gtest.h>

#include "ical/dates.h"
#include "ical/times.h"

namespace {

icaltimetype TimeOf(int year, int month, int day, int hour, int minute, int second) {
  icaltimetype time = icaltime_null_time();
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return time;
}

icaltimetype DateOf(int year, int month, int day) {
  icaltimetype date = icaltime_null_date();  // its clock is -1
  date.year = year;
  date.month = month;
  date.day = day;
  return date;
}

icaltimetype Parsed(const char* value) {
  return icaltime_from_string(value);
}

struct WholeCase {
  const char* name;
  icaltimetype time;
  bool whole;        // IsWholeTime
  bool validToo;     // IsWholeValidTime: libical's own check as well
  bool calendarDay;  // a day of the program's calendar and years (CalendarDateOf)
};

class WholeTimeTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeTimeTest, ChecksTheFieldsLibicalReckonsWith) {
  const WholeCase& c = GetParam();
  EXPECT_EQ(ical::IsWholeTime(c.time), c.whole);
  EXPECT_EQ(ical::IsWholeValidTime(c.time), c.validToo);
  EXPECT_EQ(ical::CalendarDateOf(c.time).has_value(), c.calendarDay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeTimeTest,
    ::testing::Values(WholeCase{"PlainTime", Parsed("20260105T093000"), true, true, true},
                      WholeCase{"PlainDate", Parsed("20260105"), true, true, true},
                      // libical reads "T 93000" as hour 93.
                      WholeCase{"GarbledHour", TimeOf(2026, 1, 5, 93, 0, 0), false, false, true},
                      WholeCase{"Hour24", TimeOf(2026, 1, 5, 24, 0, 0), false, false, true},
                      WholeCase{"Minute60", TimeOf(2026, 1, 5, 9, 60, 0), false, false, true},
                      WholeCase{"LeapSecond", TimeOf(2026, 6, 30, 23, 59, 60), true, true, true},
                      WholeCase{"Second61", TimeOf(2026, 6, 30, 23, 59, 61), false, false, true},
                      WholeCase{"NegativeMinute", TimeOf(2026, 1, 5, 9, -1, 0), false, false, true},
                      WholeCase{"Month13", TimeOf(2026, 13, 5, 9, 0, 0), false, false, false},
                      WholeCase{"Month0", TimeOf(2026, 0, 5, 9, 0, 0), false, false, false},
                      WholeCase{"Day32", TimeOf(2026, 1, 32, 9, 0, 0), false, false, false},
                      WholeCase{"Day0", TimeOf(2026, 1, 0, 9, 0, 0), false, false, false},
                      WholeCase{"NullTime", icaltime_null_time(), false, false, false},
                      WholeCase{"NullDate", icaltime_null_date(), false, false, false},
                      // The events file took a date without asking its clock, the import
                      // and the sync asked it too: libical's own dates leave it at -1.
                      WholeCase{"DateWithUnsetClock", DateOf(2026, 1, 5), true, true, true},
                      // Whether the day is one of its month is the calendar's question,
                      // asked of the local day: a zoned time comes right once converted.
                      WholeCase{"ThirtyFirstFebruary", Parsed("20260231T100000Z"), true, true,
                                false},
                      // A leap day of the program's calendar that libical lacks.
                      WholeCase{"LeapDay1900", TimeOf(1900, 2, 29, 9, 0, 0), true, true, true},
                      // libical's own check stops at 3000; the program's years go to 9999.
                      WholeCase{"Year3001", Parsed("30010105T093000"), true, false, true},
                      WholeCase{"Year9999", Parsed("99991231T235900"), true, false, true},
                      WholeCase{"Year999", TimeOf(999, 1, 5, 9, 0, 0), true, true, false}),
    [](const ::testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

TEST(FloatingTimeTest, HasNoZoneAndIsNoDate) {
  const icaltimetype time = ical::FloatingTime({2026, 12, 17}, 9, 30);
  EXPECT_FALSE(ical::HasZone(time));
  EXPECT_FALSE(icaltime_is_date(time));
  EXPECT_STREQ(icaltime_as_ical_string(time), "20261217T093000");
  EXPECT_TRUE(ical::IsWholeTime(time));
}

TEST(DateValueTest, IsAWholeDateOfItsDay) {
  const icaltimetype date = ical::DateValue({2026, 12, 17});
  EXPECT_TRUE(icaltime_is_date(date));
  EXPECT_STREQ(icaltime_as_ical_string(date), "20261217");
  EXPECT_TRUE(ical::IsWholeTime(date));
  EXPECT_EQ(ical::DateOf(date), (calendar::Date{2026, 12, 17}));
}

}  // namespace
