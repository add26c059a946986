// Zoned times as the local clock reads them, across summer time's changes.
#include "ical/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "ical/times.h"

namespace {

// Each test sets the zone it names and gives the old one back.
class LocalTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    oldZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
  }
  void TearDown() override {
    if (oldZone_)
      setenv("TZ", oldZone_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void SetZone(const char* zone) { setenv("TZ", zone, 1); }

  std::optional<std::string> oldZone_;
};

icaltimetype Utc(const char* text) {
  icaltimetype time = icaltime_from_string(text);
  time.zone = icaltimezone_get_utc_timezone();
  return time;
}

std::string Text(const icaltimetype& time) {
  return icaltime_as_ical_string(time);
}

struct ZoneCase {
  const char* name;
  const char* zone;  // TZ
  const char* utc;
  const char* local;
};

class ToLocalTest : public LocalTimeTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ToLocalTest, ReadsTheWallClockOfTheZone) {
  SetZone(GetParam().zone);
  const ical::LocalZone zone;
  const icaltimetype local = zone.ToLocal(Utc(GetParam().utc));
  EXPECT_EQ(Text(local), GetParam().local);
  EXPECT_FALSE(ical::HasZone(local)) << "a wall-clock time";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToLocalTest,
    ::testing::Values(
        ZoneCase{"Utc", "UTC", "20261217T093000Z", "20261217T093000"},
        ZoneCase{"BerlinWinter", "Europe/Berlin", "20260115T120000Z", "20260115T130000"},
        // Summer time begins at 01:00 UTC on the last Sunday of March.
        ZoneCase{"BerlinBeforeSpringChange", "Europe/Berlin", "20260329T005900Z",
                 "20260329T015900"},
        ZoneCase{"BerlinAtSpringChange", "Europe/Berlin", "20260329T010000Z", "20260329T030000"},
        // ... and ends at 01:00 UTC on the last Sunday of October: 02:30 twice.
        ZoneCase{"BerlinFirstHalfPastTwo", "Europe/Berlin", "20261025T003000Z", "20261025T023000"},
        ZoneCase{"BerlinSecondHalfPastTwo", "Europe/Berlin", "20261025T013000Z", "20261025T023000"},
        ZoneCase{"NewYorkBeforeSpringChange", "America/New_York", "20260308T065900Z",
                 "20260308T015900"},
        ZoneCase{"NewYorkAtSpringChange", "America/New_York", "20260308T070000Z",
                 "20260308T030000"},
        ZoneCase{"NewYorkDayBefore", "America/New_York", "20261217T030000Z", "20261216T220000"},
        // The C library's zone data, as the clock reads it: libical's own
        // copy of this zone took winter 1994 for summer time.
        ZoneCase{"TehranWinter1994", "Asia/Tehran", "19940101T003000Z", "19940101T040000"},
        // Summer time of half an hour, beginning at 02:00 on the first Sunday
        // of October: libical's copy had it beginning later.
        ZoneCase{"LordHoweHalfHourChange", "Australia/Lord_Howe", "20391001T153000Z",
                 "20391002T023000"},
        // Mean solar time of Berlin (+0:53:28), on the right day: libical's
        // icaltime_as_timet is a day off this early.
        ZoneCase{"BerlinYear1000", "Europe/Berlin", "10000301T003000Z", "10000301T012328"}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(LocalTimeTest, ConvertsATimeOfAnotherZone) {
  SetZone("Europe/Berlin");
  const ical::LocalZone zone;
  icaltimetype newYork = icaltime_from_string("20260701T120000");
  newYork.zone = icaltimezone_get_builtin_timezone("America/New_York");
  ASSERT_NE(newYork.zone, nullptr);
  EXPECT_EQ(Text(zone.ToLocal(newYork)), "20260701T180000");
}

TEST_F(LocalTimeTest, LeavesFloatingTimesAndDatesAsTheyAre) {
  SetZone("America/New_York");
  const ical::LocalZone zone;
  EXPECT_EQ(Text(zone.ToLocal(icaltime_from_string("20261217T093000"))), "20261217T093000");
  EXPECT_EQ(Text(zone.ToLocal(icaltime_from_string("20261217"))), "20261217");
}

TEST_F(LocalTimeTest, TakesTheZoneSetWhenMade) {
  SetZone("Europe/Berlin");
  EXPECT_EQ(Text(ical::LocalZone().ToLocal(Utc("20260701T120000Z"))), "20260701T140000");
  SetZone("America/New_York");
  EXPECT_EQ(Text(ical::LocalZone().ToLocal(Utc("20260701T120000Z"))), "20260701T080000");
}

TEST_F(LocalTimeTest, FromLocalGivesTheMomentInTheZoneOfLike) {
  SetZone("Europe/Berlin");
  const ical::LocalZone zone;
  icaltimetype like = icaltime_from_string("20260101T090000");
  like.zone = icaltimezone_get_builtin_timezone("America/New_York");
  const icaltimetype midnight = icaltime_from_string("20260701T000000");
  const icaltimetype there = zone.FromLocal(midnight, like);
  EXPECT_EQ(Text(there), "20260630T180000");
  EXPECT_EQ(there.zone, like.zone);
  EXPECT_EQ(Text(zone.ToLocal(there)), "20260701T000000");
  // Across the spring change: the same local midnight in winter is an hour on.
  EXPECT_EQ(Text(zone.FromLocal(icaltime_from_string("20260301T000000"), like)), "20260228T180000");
  EXPECT_EQ(Text(zone.FromLocal(midnight, Utc("20260101T090000Z"))), "20260630T220000Z");
}

TEST_F(LocalTimeTest, FromLocalLeavesItWhenLikeHasNoZone) {
  SetZone("Europe/Berlin");
  const ical::LocalZone zone;
  const icaltimetype midnight = icaltime_from_string("20260701T000000");
  EXPECT_EQ(Text(zone.FromLocal(midnight, icaltime_from_string("20260101T090000"))),
            "20260701T000000");
  EXPECT_EQ(Text(zone.FromLocal(midnight, icaltime_from_string("20260101"))), "20260701T000000");
}

}  // namespace
