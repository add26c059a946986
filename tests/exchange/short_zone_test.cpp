/*
 * Covers times in a named zone whose VTIMEZONE in the file begins later than the event it serves.
 * A one-off note is checked in the month file after import, a repeat in the day listing. Times
 * before the definition begins must follow the zone's real offsets, while times it covers follow
 * the file, even where the two disagree. A definition starting in 1970 must be stored unaltered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange_test_support.h"

namespace {

// Europe/Berlin as a real feed describes it: from October 2018 on only.
const std::string kShortBerlin =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
    "BEGIN:STANDARD\r\nDTSTART:20181028T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nTZNAME:CET\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:20190331T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nTZNAME:CEST\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// A zone of the same name whose own definition says something else from
// 2018 on (a fixed +0300): what the file covers keeps its offsets.
const std::string kOddBerlin =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
    "BEGIN:STANDARD\r\nDTSTART:20181028T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0300\r\n"
    "TZNAME:ODD\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

struct ZoneCase {
  const char* name;
  const std::string* zone;
  const char* start;     // in the file's Europe/Berlin
  const char* expected;  // the note's time here, in Europe/Warsaw (Berlin's offsets)
};

class ShortZoneTest : public ExchangeTest, public ::testing::WithParamInterface<ZoneCase> {
 protected:
  // The period opens in 2016 so that the cases dated before October 2018, where the definitions
  // begin, lie inside it.
  static exchange::ImportOptions From2016() {
    return exchange::ImportOptions{calendar::Period{{2016, 1, 1}, {2029, 12, 31}}};
  }
};

TEST_P(ShortZoneTest, AOneOffNoteGetsTheZonesRealHour) {
  const ZoneCase& c = GetParam();
  const exchange::ImportSummary summary =
      Import(*c.zone + Event("n@feed", std::string(";TZID=Europe/Berlin:") + c.start, "Talk"), From2016());
  ASSERT_TRUE(summary.ok) << summary.error;
  ASSERT_EQ(summary.notesAdded, 1);
  // The string constructor takes a count of characters here: from 20161215T140000 it cuts 2016 and
  // then, four places on, 12.
  const std::string month = Month(std::stoi(std::string(c.start, 4)), std::stoi(std::string(c.start + 4, 2)));
  EXPECT_NE(month.find(c.expected), std::string::npos) << month;
}

TEST_P(ShortZoneTest, ARepeatShowsAtTheZonesRealHour) {
  const ZoneCase& c = GetParam();
  const exchange::ImportSummary summary = Import(
      *c.zone + Event("r@feed", std::string(";TZID=Europe/Berlin:") + c.start, "Talk",
                      "RRULE:FREQ=YEARLY;COUNT=2\r\n"),
      From2016());
  ASSERT_TRUE(summary.ok) << summary.error;
  ASSERT_EQ(summary.repeatsAdded, 1);
  const calendar::Date day{std::stoi(std::string(c.start, 4)), std::stoi(std::string(c.start + 4, 2)),
                           std::stoi(std::string(c.start + 6, 2))};
  // Listing just the start day leaves the second yearly occurrence out, so one entry is expected
  // although COUNT is 2.
  const std::vector<std::string> listed = Listed(day, day);
  ASSERT_EQ(listed.size(), 1u);
  // The blanks on both sides make the hour match whole: 2:00 PM with a blank before it is not
  // found in 12:00 PM.
  EXPECT_NE(listed.front().find(std::string(" ") + c.expected + " "), std::string::npos)
      << listed.front();
}

// In December 2019 the odd zone's +0300 makes 14:00 into 11:00 UTC, which is 12:00 PM at +0100. In
// December 2016 the real +0100 applies and 14:00 stays 2:00 PM; stretching the definition's
// earliest TZOFFSETFROM of +0200 backwards would give 1:00 PM instead.
INSTANTIATE_TEST_SUITE_P(
    Zones, ShortZoneTest,
    ::testing::Values(
        ZoneCase{"winter_before_the_definition", &kShortBerlin, "20161215T140000", "2:00 PM"},
        ZoneCase{"summer_before_the_definition", &kShortBerlin, "20170615T140000", "2:00 PM"},
        ZoneCase{"winter_the_definition_covers", &kShortBerlin, "20191212T140000", "2:00 PM"},
        ZoneCase{"before_an_odd_definition", &kOddBerlin, "20161215T140000", "2:00 PM"},
        ZoneCase{"what_an_odd_definition_covers", &kOddBerlin, "20191212T140000", "12:00 PM"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A repeat filed before, with the short zone in the events file.
TEST_F(ExchangeTest, ARepeatTheEventsFileHeldBeforeShowsAtTheZonesRealHour) {
  // Writing the file directly skips the import, so the right hour has to come from reading the
  // events file. The series falls on 1, 8 and 15 December 2016, and the listing asks for the
  // middle one.
  WriteFile(InData("EVENTS.ICS"),
            Calendar(kShortBerlin + Event("r@feed", ";TZID=Europe/Berlin:20161201T140000", "Talk",
                                          "RRULE:FREQ=WEEKLY;COUNT=3\r\n")));
  EXPECT_EQ(Listed({2016, 12, 8}, {2016, 12, 8}),
            std::vector<std::string>{"2016-12-08 2:00 PM Talk"});
}

}  // namespace

namespace {

// A definition from 1970 on is whole enough: the events file keeps it as it came.
TEST_F(ExchangeTest, AZoneReachingBackTo1970StaysAsItCame) {
  const std::string zone =
      "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
      "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  ASSERT_TRUE(Import(zone + Event("r@feed", ";TZID=Europe/Berlin:20261203T140000", "Talk",
                                  "RRULE:FREQ=WEEKLY\r\n"))
                  .ok);
  const std::string events = EventsFile();
  // The zone is searched for as one block, so reordered RRULE parts or a rewritten line would
  // fail.
  EXPECT_NE(events.find(zone), std::string::npos) << events;
}

}  // namespace
