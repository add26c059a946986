// The import: where each event lands, repeats, taken slots, cut summaries and
// diary days.
#include <filesystem>

#include "exchange/import_limits.h"
#include "notes/events_edit.h"
#include "tests/exchange/exchange_test_support.h"

using exchange::ImportOptions;
using exchange::ImportSummary;
using calendar::Period;

namespace {

// Narrows the period and leaves the other options at their defaults, so a test that uses it
// differs from a plain import in the period alone.
ImportOptions During(Period period) {
  ImportOptions options;
  options.period = period;
  return options;
}

// A zone three hours ahead of UTC the whole year round, defined by the file itself. 11:30 there is
// 08:30 UTC, which is 9:30 in Warsaw in winter. It starts in 1970, before any event that names it
// here.
const char* const kPlusThreeZone =
    "BEGIN:VTIMEZONE\r\nTZID:Custom/Plus3\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// Says where events end up on both sides: records for the month file, listed for the events file.
// A row that leaves listed out expects the events file to show nothing in that month.
struct LandingCase {
  const char* name;
  std::string components;  // inside one VCALENDAR
  // The one month that is read back, so it has to be where the event lands in Warsaw time, not
  // where its own zone puts it.
  int year;
  int month;
  // The whole content of the month, one record a line: two-digit day, hour without a leading zero,
  // text. "0110:30 AM Swim" is the 1st at 10:30, "1712:00 PM Lunch" the 17th at noon, "240:00 AM
  // Midnight" the 24th at midnight.
  std::string records;  // the month file afterwards
  // The month's days as the schedule lists them from the events file.
  std::vector<std::string> listed = {};
};

// Joins the data directory of ExchangeTest with the rows below; googletest gives each row a new
// fixture object.
class LandingTest : public ExchangeTest, public ::testing::WithParamInterface<LandingCase> {};

// Europe/Warsaw is UTC+1 in winter, UTC+2 in summer.
TEST_P(LandingTest, TheEventBecomesThisNote) {
  // The row gives components alone, and the default period is used, which takes in the months the
  // rows look at.
  const ImportSummary summary = Import(GetParam().components);
  ASSERT_TRUE(summary.ok) << summary.error;
  // Compares the complete text, so a second copy or a stray record fails as well as a missing one.
  // For a repeat or an all-day event the expected "" shows that it took no slot in the month.
  EXPECT_EQ(Month(GetParam().year, GetParam().month), GetParam().records)
      << exchange::ImportSummaryText(summary);
  // YearMonth supplies the last day of the month, so the listing below runs to its end whatever
  // its length.
  const calendar::YearMonth month{GetParam().year, GetParam().month};
  // Checked for timed events as well: their empty list shows that they did not also go to the
  // events file.
  EXPECT_EQ(Listed({month.year, month.month, 1}, {month.year, month.month, month.Days()}),
            GetParam().listed);
}

// 08:30 UTC is 9:30 in December but 10:30 in July; 23:30 UTC on the 16th is 0:30 on the 17th; 3:30
// in New York is 9:30. DTEND of an all-day event is the first day after it, so the 24th to the
// 27th makes three days, marked (1/3) to (3/3). A changed day joins its series by UID and
// RECURRENCE-ID, before or after it in the file; without the series it becomes a note of the
// month.
INSTANTIATE_TEST_SUITE_P(
    Times, LandingTest,
    ::testing::Values(
        LandingCase{"floating", ExchangeTest::Event("a", ":20261217T093000", "Dentist"), 2026, 12,
                    "179:30 AM Dentist\n"},
        LandingCase{"utc", ExchangeTest::Event("a", ":20261217T083000Z", "Dentist"), 2026, 12,
                    "179:30 AM Dentist\n"},
        LandingCase{"utc_in_summer", ExchangeTest::Event("a", ":20260701T083000Z", "Swim"), 2026,
                    7, "0110:30 AM Swim\n"},
        LandingCase{"tzid_the_system_knows",
                    ExchangeTest::Event("a", ";TZID=America/New_York:20261217T033000", "Call"),
                    2026, 12, "179:30 AM Call\n"},
        LandingCase{"tzid_of_the_file",
                    std::string(kPlusThreeZone) +
                        ExchangeTest::Event("a", ";TZID=Custom/Plus3:20261217T113000", "Call"),
                    2026, 12, "179:30 AM Call\n"},
        LandingCase{"across_midnight", ExchangeTest::Event("a", ":20261216T233000Z", "Late"), 2026,
                    12, "170:30 AM Late\n"},
        LandingCase{"between_slots_keeps_its_time",
                    ExchangeTest::Event("a", ":20261217T093300", "Dentist"), 2026, 12,
                    "179:33 AM Dentist\n"},
        LandingCase{"noon", ExchangeTest::Event("a", ":20261217T120000", "Lunch"), 2026, 12,
                    "1712:00 PM Lunch\n"},
        // An all-day event is an all-day note of the events file: no slot
        // of its day is taken.
        LandingCase{"all_day", ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve"),
                    2026, 12, "", {"2026-12-24 all day Christmas Eve"}},
        LandingCase{"all_day_beside_a_note_at_midnight",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve") +
                        ExchangeTest::Event("b", ":20261224T000000", "Midnight"),
                    2026, 12, "240:00 AM Midnight\n", {"2026-12-24 all day Christmas Eve"}},
        LandingCase{"all_day_for_three_days",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Holidays",
                                        "DTEND;VALUE=DATE:20261227\r\n"),
                    2026, 12, "",
                    {"2026-12-24 all day Holidays (1/3)", "2026-12-25 all day Holidays (2/3)",
                     "2026-12-26 all day Holidays (3/3)"}},
        LandingCase{"all_day_around_timed_notes",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve") +
                        ExchangeTest::Event("b", ":20261224T000500", "Carols") +
                        ExchangeTest::Event("c", ";VALUE=DATE:20261224", "Office shut") +
                        ExchangeTest::Event("d", ":20261223T000000", "Day before"),
                    2026, 12, "230:00 AM Day before\n240:05 AM Carols\n",
                    {"2026-12-24 all day Christmas Eve", "2026-12-24 all day Office shut"}},
        // Changed days of a whole day whose series the file lacks stay notes
        // of their month, at the first free time of the day: timed notes
        // first whatever the file's order, the all-day ones take the slots
        // left around them.
        LandingCase{"changed_whole_days_around_a_timed_note",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Moved party",
                                        "RECURRENCE-ID;VALUE=DATE:20261223\r\n") +
                        ExchangeTest::Event("b", ":20261224T000500", "Carols") +
                        ExchangeTest::Event("c", ";VALUE=DATE:20261224", "Moved dinner",
                                            "RECURRENCE-ID;VALUE=DATE:20261222\r\n") +
                        ExchangeTest::Event("d", ":20261223T000000", "Day before"),
                    2026, 12,
                    "230:00 AM Day before\n240:00 AM Moved party\n240:05 AM Carols\n"
                    "240:10 AM Moved dinner\n"},
        LandingCase{"changed_day_without_its_series",
                    ExchangeTest::Event("a", ":20261208T140000", "Standup late",
                                        "RECURRENCE-ID:20261208T100000\r\n"),
                    2026, 12, "082:00 PM Standup late\n"},
        LandingCase{"folded_and_escaped",
                    ExchangeTest::Event("a", ":20261217T093000", "Lunch\\, dinner\\; and\r\n  more"),
                    2026, 12, "179:30 AM Lunch, dinner; and more\n"},
        // A repeating event is one repeating note of the events file, whole:
        // the month files stay as they are.
        LandingCase{"weekly_with_exdate",
                    ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE:20261208T100000\r\n"),
                    2026, 12, "",
                    {"2026-12-01 10:00 AM Standup", "2026-12-15 10:00 AM Standup",
                     "2026-12-22 10:00 AM Standup"}},
        LandingCase{"weekly_with_exdate_of_a_day",
                    ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;VALUE=DATE:20261208\r\n"),
                    2026, 12, "",
                    {"2026-12-01 10:00 AM Standup", "2026-12-15 10:00 AM Standup",
                     "2026-12-22 10:00 AM Standup"}},
        LandingCase{"weekly_without_end_from_long_ago",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20200106T090000", "Team",
                                        "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
                                        "EXDATE;TZID=Europe/Warsaw:20261221T090000\r\n"),
                    2026, 12, "",
                    {"2026-12-07 9:00 AM Team", "2026-12-14 9:00 AM Team", "2026-12-28 9:00 AM Team"}},
        LandingCase{"replaced_occurrence",
                    ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ":20261208T140000", "Standup late",
                                            "RECURRENCE-ID:20261208T100000\r\n"),
                    2026, 12, "",
                    {"2026-12-01 10:00 AM Standup", "2026-12-08 2:00 PM Standup late",
                     "2026-12-15 10:00 AM Standup"}},
        // The changed day may come before its series in the file.
        LandingCase{"replaced_occurrence_before_its_series",
                    ExchangeTest::Event("a", ":20261208T140000", "Standup late",
                                        "RECURRENCE-ID:20261208T100000\r\n") +
                        ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                            "RRULE:FREQ=WEEKLY;COUNT=3\r\n"),
                    2026, 12, "",
                    {"2026-12-01 10:00 AM Standup", "2026-12-08 2:00 PM Standup late",
                     "2026-12-15 10:00 AM Standup"}},
        // 09:00Z is the rule's 10:00 in Warsaw: the same occurrence, written in UTC.
        LandingCase{"replaced_occurrence_named_in_utc",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261208T140000",
                                            "Standup late",
                                            "RECURRENCE-ID:20261208T090000Z\r\n"),
                    2026, 12, "",
                    {"2026-12-01 10:00 AM Standup", "2026-12-08 2:00 PM Standup late",
                     "2026-12-15 10:00 AM Standup"}},
        LandingCase{"cancelled_occurrence_named_in_utc",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261208T100000", "Standup",
                                            "RECURRENCE-ID:20261208T090000Z\r\n"
                                            "STATUS:CANCELLED\r\n"),
                    2026, 12, "", {"2026-12-01 10:00 AM Standup", "2026-12-15 10:00 AM Standup"}},
        LandingCase{"replaced_occurrence_named_floating",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261208T140000",
                                            "Standup late", "RECURRENCE-ID:20261208T100000\r\n"),
                    2026, 12, "",
                    {"2026-12-01 10:00 AM Standup", "2026-12-08 2:00 PM Standup late",
                     "2026-12-15 10:00 AM Standup"}},
        // 04:00 in New York is 10:00 in Warsaw; the same moment twice is one occurrence.
        LandingCase{"rdate_in_a_zone_of_its_own",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Review",
                                        "RDATE;TZID=America/New_York:20261210T040000\r\n"
                                        "RDATE:20261201T090000Z\r\n"),
                    2026, 12, "", {"2026-12-01 10:00 AM Review", "2026-12-10 10:00 AM Review"}},
        // The zone the file defines goes with the series into the events file.
        LandingCase{"rule_in_a_zone_of_the_file",
                    std::string(kPlusThreeZone) +
                        ExchangeTest::Event("a", ";TZID=Custom/Plus3:20261201T113000", "Call",
                                            "RRULE:FREQ=WEEKLY;COUNT=2\r\n"),
                    2026, 12, "", {"2026-12-01 9:30 AM Call", "2026-12-08 9:30 AM Call"}},
        LandingCase{"yearly_all_day",
                    ExchangeTest::Event("a", ";VALUE=DATE:19801201", "Ann", "RRULE:FREQ=YEARLY\r\n"),
                    2026, 12, "", {"2026-12-01 all day Ann"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A repeat that shows within the period is taken whole, beyond the period too.
TEST_F(ExchangeTest, AMonthlyRepeatWithAnExdateIsOneRepeatingNote) {
  // The period ends on 30 April although the rule has no end, so the listing can tell a series
  // taken whole from one cut off at the period.
  const ImportSummary summary =
      Import(Event("m", ":20260115T180000", "Rent",
                   "RRULE:FREQ=MONTHLY;BYMONTHDAY=15\r\nEXDATE:20260315T180000\r\n"),
             During({{2026, 1, 1}, {2026, 4, 30}}));
  ASSERT_TRUE(summary.ok) << summary.error;
  // The days of a repeat are not notes of their own: four listed days still count as one repeat
  // and no note.
  EXPECT_EQ(summary.notesAdded, 0);
  EXPECT_EQ(summary.repeatsAdded, 1);
  // Runs one month past the period, to May, where the series shows as well, so no occurrence was
  // written out as a single note there either.
  for (int month = 1; month <= 5; ++month) EXPECT_EQ(Month(2026, month), "") << month;
  // March is missing because of the EXDATE. 15 May is present though the period ended in April,
  // which is the point of the test.
  EXPECT_EQ(Listed({2026, 1, 1}, {2026, 5, 31}),
            (std::vector<std::string>{"2026-01-15 6:00 PM Rent", "2026-02-15 6:00 PM Rent",
                                      "2026-04-15 6:00 PM Rent", "2026-05-15 6:00 PM Rent"}));
  // The line breaks at both ends pin the whole line: the singular form, with nothing about updates
  // after it.
  EXPECT_NE(exchange::ImportSummaryText(summary).find("\n1 repeating note added\n"),
            std::string::npos)
      << exchange::ImportSummaryText(summary);
}

// In each row exactly one of the three counts is 1 and the others are 0, since a row is about a
// single event, even where it has a changed day as a second component.
struct PeriodCase {
  const char* name;
  std::string components;
  int repeatsAdded;
  // An all-day event that does not repeat. A yearly all-day event goes under repeatsAdded instead,
  // as the last row shows.
  int allDayAdded;
  // Counts the series as one event, however many of its days lie outside the period.
  int outsidePeriod;
};

// A fixture of its own because its rows ask about the period, not about the place in the files.
class SeriesPeriodTest : public ExchangeTest, public ::testing::WithParamInterface<PeriodCase> {};

// The period is December 2026: a series in it is taken whole, one that
// never shows there is one event outside it.
TEST_P(SeriesPeriodTest, ASeriesIsTakenWholeWhenItShowsWithinThePeriod) {
  // Both bounds belong to the period: a series whose last day is the 1st or whose first day is the
  // 31st is taken.
  const ImportSummary summary = Import(GetParam().components, During({{2026, 12, 1}, {2026, 12, 31}}));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.repeatsAdded, GetParam().repeatsAdded);
  EXPECT_EQ(summary.allDayAdded, GetParam().allDayAdded);
  EXPECT_EQ(summary.outsidePeriod, GetParam().outsidePeriod);
  // An event outside the period is reported under its own count and must not turn up among the
  // skipped ones too.
  EXPECT_EQ(summary.SkippedCount(), 0) << exchange::ImportSummaryText(summary);
  // The events file may exist only when something went into it; an import that takes nothing must
  // not leave an empty calendar behind.
  EXPECT_EQ(std::filesystem::exists(InData("EVENTS.ICS")),
            GetParam().repeatsAdded + GetParam().allDayAdded > 0);
}

// What counts is the days that remain after changes. Monthly from 3 November gives 3 December, and
// with that day taken out or moved to January nothing is left within. Monthly from 3 October with
// COUNT=2 ends on 3 November, yet that day moved to 5 December brings the series in. Length counts
// as well: 29 November with DTEND 2 December lasts through the 1st and is taken, with DTEND 1
// December it ends on the 30th and is not.
INSTANTIATE_TEST_SUITE_P(
    Series, SeriesPeriodTest,
    ::testing::Values(
        PeriodCase{"ended_before", ExchangeTest::Event("a", ":20261101T100000", "Old",
                                                       "RRULE:FREQ=WEEKLY;COUNT=4\r\n"),
                   0, 0, 1},
        // Its walk stops at the first day past the period, not at its own limit.
        PeriodCase{"begins_after", ExchangeTest::Event("a", ":20270105T100000", "New",
                                                       "RRULE:FREQ=DAILY\r\n"),
                   0, 0, 1},
        PeriodCase{"its_last_on_the_first_day", ExchangeTest::Event("a", ":20261110T100000", "Last",
                                                                    "RRULE:FREQ=DAILY;UNTIL=20261201T235959\r\n"),
                   1, 0, 0},
        PeriodCase{"its_first_on_the_last_day", ExchangeTest::Event("a", ":20261231T230000", "First",
                                                                    "RRULE:FREQ=DAILY\r\n"),
                   1, 0, 0},
        // Its only day within is taken out: it shows nowhere there.
        PeriodCase{"only_day_within_taken_out",
                   ExchangeTest::Event("a", ":20261103T100000", "Gap",
                                       "RRULE:FREQ=MONTHLY;COUNT=3\r\nEXDATE:20261203T100000\r\n"),
                   0, 0, 1},
        // Its only day within moved out, another moved in.
        PeriodCase{"only_day_within_moved_out",
                   ExchangeTest::Event("a", ":20261103T100000", "Moved",
                                       "RRULE:FREQ=MONTHLY;COUNT=3\r\n") +
                       ExchangeTest::Event("a", ":20270110T100000", "Moved",
                                           "RECURRENCE-ID:20261203T100000\r\n"),
                   0, 0, 1},
        PeriodCase{"only_day_within_taken_out_by_date",
                   ExchangeTest::Event("a", ":20261103T100000", "Gap",
                                       "RRULE:FREQ=MONTHLY;COUNT=3\r\nEXDATE;VALUE=DATE:20261203\r\n"),
                   0, 0, 1},
        PeriodCase{"a_day_moved_in",
                   ExchangeTest::Event("a", ":20261003T100000", "Moved",
                                       "RRULE:FREQ=MONTHLY;COUNT=2\r\n") +
                       ExchangeTest::Event("a", ":20261205T100000", "Moved",
                                           "RECURRENCE-ID:20261103T100000\r\n"),
                   1, 0, 0},
        PeriodCase{"an_rdate_within", ExchangeTest::Event("a", ":20261003T100000", "Extra",
                                                          "RDATE:20261224T100000\r\n"),
                   1, 0, 0},
        // An all-day event that began before the period and lasts into it.
        PeriodCase{"all_day_lasting_into_it",
                   ExchangeTest::Event("a", ";VALUE=DATE:20261129", "Trip",
                                       "DTEND;VALUE=DATE:20261202\r\n"),
                   0, 1, 0},
        PeriodCase{"all_day_ended_before",
                   ExchangeTest::Event("a", ";VALUE=DATE:20261129", "Trip",
                                       "DTEND;VALUE=DATE:20261201\r\n"),
                   0, 0, 1},
        PeriodCase{"yearly_all_day_lasting_into_it",
                   ExchangeTest::Event("a", ";VALUE=DATE:20001130", "Festival",
                                       "DTEND;VALUE=DATE:20001203\r\nRRULE:FREQ=YEARLY\r\n"),
                   1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted from 17 December 2026, the period runs from 17 December 2025 to 17 December 2028, both
// days included.
TEST_F(ExchangeTest, TheDefaultPeriodIsAYearBackToTwoYearsAhead) {
  // Two events sit on the bounds and two lie one day beyond them, so a bound that is off by a day
  // changes both the counts and the month files.
  const ImportSummary summary = Import(Event("a", ":20251217T090000", "First") +
                                       Event("b", ":20251216T090000", "Too early") +
                                       Event("c", ":20281217T090000", "Last") +
                                       Event("d", ":20281218T090000", "Too late"));
  EXPECT_EQ(summary.notesAdded, 2);
  EXPECT_EQ(summary.outsidePeriod, 2);
  // The text tells which event was kept; the count of 2 alone would also fit the wrong pair.
  EXPECT_EQ(Month(2025, 12), "179:00 AM First\n");
  EXPECT_EQ(Month(2028, 12), "179:00 AM Last\n");
}

TEST_F(ExchangeTest, ATakenSlotSendsTheEventToTheNextFreeOneOfItsHour) {
  // Two slots in a row are taken, so trying just the next one would not be enough: 9:30 and 9:35
  // are passed over and 9:40 is free.
  WriteMonth(2026, 12, "179:30 AM Existing\n179:35 AM Also there\n");
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist"));
  EXPECT_EQ(summary.notesAdded, 1);
  // Counts the event once, although it went two slots further.
  EXPECT_EQ(summary.moved, 1);
  // The notes that were there keep their lines and their times; it is the new event that gives
  // way.
  EXPECT_EQ(Month(2026, 12), "179:30 AM Existing\n179:35 AM Also there\n179:40 AM Dentist\n");
  EXPECT_NE(exchange::ImportSummaryText(summary).find("1 event moved"), std::string::npos);
}

TEST_F(ExchangeTest, AFullHourSkipsTheEventAndNamesIt) {
  std::string full;
  // Twelve slots of five minutes fill the hour: slot 0 gives "179:00 AM Busy", slot 11 "179:55 AM
  // Busy". The first two need a zero before their single digit.
  for (int slot = 0; slot < 12; ++slot) full += "179:" + std::string(slot < 2 ? "0" : "") +
                                                std::to_string(slot * 5) + " AM Busy\n";
  WriteMonth(2026, 12, full);
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist"));
  // The event is not carried over into 8:00 or 10:00: moving stops at the end of its own hour.
  EXPECT_EQ(summary.notesAdded, 0);
  // ASSERT, because the next lines read the first element and an empty list has none.
  ASSERT_EQ(summary.SkippedCount(), 1);
  EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kHourFull);
  ASSERT_EQ(summary.firstSkipped.size(), 1u);
  // The whole sentence is compared: the summary in quotes, the day and the reason are what the
  // user needs to find the event in the file.
  EXPECT_EQ(summary.firstSkipped[0], "\"Dentist\" on 2026-12-17: its hour had no free time left");
  // The month file must be left as it was, with no record squeezed in or dropped.
  EXPECT_EQ(Month(2026, 12), full);
}

TEST_F(ExchangeTest, TheSameNoteAlreadyThereIsNotAddedAgain) {
  // Put there directly, not by an import, so the event can be recognised only by its time and
  // text, not by its UID.
  WriteMonth(2026, 12, "179:30 AM Dentist\n");
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist"));
  EXPECT_EQ(summary.notesAdded, 0);
  // The event counts as already there and is not moved to 9:35, which a taken slot would otherwise
  // cause.
  EXPECT_EQ(summary.alreadyThere, 1);
  EXPECT_EQ(Month(2026, 12), "179:30 AM Dentist\n");
  // Known from now on: deleting the note does not bring it back on the next import.
  EXPECT_EQ(ReadFile(InData("IMPORTED.UID")), "a 20261217T093000\n");
}

// Rules without end beside single events: each rule is walked only until it
// shows within the period, one that repeats too often is skipped alone, and
// the events before and after it are filed all the same.
TEST_F(ExchangeTest, RulesWithoutEndBesideSingleEvents) {
  // Five events with four outcomes: Breakfast and Dinner are notes, Team and Ann are repeats that
  // began years before the period, and Tick repeats each second without end. Tick stands in the
  // middle so that events on both sides of it show that the import went on.
  const ImportSummary summary = Import(
      Event("first", ":20261203T080000", "Breakfast") +
          Event("weekly", ";TZID=Europe/Warsaw:20200106T090000", "Team",
                "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n") +
          Event("tick", ":20261217T100000", "Tick", "RRULE:FREQ=SECONDLY\r\n") +
          Event("birthday", ";VALUE=DATE:19801201", "Ann", "RRULE:FREQ=YEARLY\r\n") +
          Event("last", ":20261230T180000", "Dinner"),
      During({{2026, 12, 1}, {2026, 12, 31}}));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 2) << exchange::ImportSummaryText(summary);
  // Team and Ann. The yearly birthday is an all-day event, but since it repeats it is counted
  // here.
  EXPECT_EQ(summary.repeatsAdded, 2);
  // Has to hold before the first skipped entry is read for its reason.
  ASSERT_EQ(summary.SkippedCount(), 1);
  EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kRepeatsTooOften);
  // "038:00 AM" is the 3rd at 8:00 and "306:00 PM" the 30th at 6:00. Nothing of Tick is left on
  // the 17th, not even its first occurrence.
  EXPECT_EQ(Month(2026, 12), "038:00 AM Breakfast\n306:00 PM Dinner\n");
  // The Mondays of December 2026 are the 7th, 14th, 21st and 28th. Ann comes from 1980, and her
  // first day in the month is the 1st.
  EXPECT_EQ(Listed({2026, 12, 1}, {2026, 12, 31}),
            (std::vector<std::string>{"2026-12-01 all day Ann", "2026-12-07 9:00 AM Team",
                                      "2026-12-14 9:00 AM Team", "2026-12-21 9:00 AM Team",
                                      "2026-12-28 9:00 AM Team"}));
  // A skipped series must not reach the events file, where the next listing would have to walk it.
  EXPECT_EQ(EventsFile().find("Tick"), std::string::npos);
  // The months on both sides stay empty, so the repeats did not spill over as single notes.
  EXPECT_EQ(Month(2026, 11), "");
  EXPECT_EQ(Month(2027, 1), "");
}

// A rule without end that took more steps from its start than one rule may
// is walked from the period on, so it is not taken for one that repeats too often.
TEST_F(ExchangeTest, ARuleWithoutEndFromLongAgoIsWalkedFromThePeriodOn) {
  // Every two hours since 1 January 2014 makes 12 occurrences a day over 4,733 days, 56,796 steps
  // before the period begins. Dentist stands beside it to show that a timed note on the same day
  // is filed as usual.
  const ImportSummary summary =
      Import(Event("hours", ":20140101T000000", "Every two hours", "RRULE:FREQ=HOURLY;INTERVAL=2\r\n") +
                 Event("one", ":20261217T093000", "Dentist"),
             During({{2026, 12, 17}, {2026, 12, 17}}));
  // During() makes the period one day long, so the rule has to be picked up on that very day.
  ASSERT_TRUE(summary.ok) << summary.error;
  // This is where a walk from the very start would show: the series would be skipped as repeating
  // too often.
  EXPECT_EQ(summary.SkippedCount(), 0) << exchange::ImportSummaryText(summary);
  EXPECT_EQ(summary.notesAdded, 1);
  EXPECT_EQ(summary.repeatsAdded, 1);
  const std::vector<std::string> day = Listed({2026, 12, 17}, {2026, 12, 17});
  // From 0:00 to 22:00 in steps of two hours gives 12 entries. ASSERT, since back() on an empty
  // vector is undefined.
  ASSERT_EQ(day.size(), 12u);
  // The last entry at 22:00 shows that the steps still fall on even hours after the jump, as
  // counted from the start in 2014.
  EXPECT_EQ(day.back(), "2026-12-17 10:00 PM Every two hours");
  EXPECT_EQ(Month(2026, 12), "179:30 AM Dentist\n");
}

// The input summary beside the text that should be left of it in the month file.
struct CutCase {
  const char* name;
  std::string summary;
  std::string note;
  // 1 when the summary lost something, 0 when it fitted. It counts summaries, not characters.
  int cut;
};

class CutTest : public ExchangeTest, public ::testing::WithParamInterface<CutCase> {};

// One event a row at a time that is free, so no move or skip can mix with the cut.
TEST_P(CutTest, ASummaryLongerThanANoteIsCutAndCounted) {
  const ImportSummary summary = Import(Event("a", ":20261217T093000", GetParam().summary));
  EXPECT_EQ(summary.cut, GetParam().cut);
  // The fixed front part, day and time, does not count towards the 24 characters; the limit is for
  // the text alone.
  EXPECT_EQ(Month(2026, 12), "179:30 AM " + GetParam().note + "\n");
}

// "Exactly twenty-four char" has 24 characters and stays whole; one more letter is cut.
// "Twenty-three characters" has 23, and the 24th is a blank, which is dropped instead of being
// left at the end. The Polish text is cut after 24 characters, which take 26 bytes; counting bytes
// would end it two letters earlier.
INSTANTIATE_TEST_SUITE_P(
    Summaries, CutTest,
    ::testing::Values(
        CutCase{"fits", "Exactly twenty-four char", "Exactly twenty-four char", 0},
        CutCase{"one_more", "Exactly twenty-four chars", "Exactly twenty-four char", 1},
        CutCase{"long", "A summary far longer than a note holds", "A summary far longer tha", 1},
        CutCase{"blank_at_the_cut", "Twenty-three characters and more", "Twenty-three characters",
                1},
        // Counted as a person counts: 24 characters, whatever their bytes.
        CutCase{"polish", "Spotkanie z \xC5\x81ukaszem, \xC5\x9Bwi\xC4\x85teczne",
                "Spotkanie z \xC5\x81ukaszem, \xC5\x9Bw", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, AJournalEntryBecomesTheDaysTextOrIsAppendedAfterABlankLine) {
  // The 18th has a text already and the 17th has none, so one import covers both ways an entry can
  // land.
  WriteFile(InData("20261218.DIA"), "Old text");
  const ImportSummary summary = Import(Journal("j1", "20261217", "First\\nSecond") +
                                       Journal("j2", "20261218", "Added"));
  ASSERT_TRUE(summary.ok) << summary.error;
  // A day that gets its first text and a day that gets more are counted apart, one each here.
  EXPECT_EQ(summary.daysAdded, 1);
  EXPECT_EQ(summary.daysExtended, 1);
  // The escaped \n of the calendar text becomes a real line end, written as CR LF in the diary
  // file.
  EXPECT_EQ(ReadFile(InData("20261217.DIA")), "First\r\nSecond");
  // Two line ends between the texts make the blank line. The old text stays in front, unchanged.
  EXPECT_EQ(ReadFile(InData("20261218.DIA")), "Old text\r\n\r\nAdded");
}

// The old text, a blank line (4 bytes) and the entry (10): up to the
// longest text a day holds (63,999 bytes) it is extended, beyond it skipped.
struct OverfillCase {
  const char* name;
  // The length before the import. 63,985 + 4 + 10 is exactly 63,999, so that row is the longest
  // day that still takes the entry.
  std::size_t oldBytes;
  // Decides the expected file as well as the expected counts: old text with the entry, or old text
  // alone.
  bool extended;
};

class OverfillTest : public ExchangeTest, public ::testing::WithParamInterface<OverfillCase> {};

TEST_P(OverfillTest, AJournalEntryThatWouldOverfillTheDayIsSkipped) {
  // A letter that takes one byte, so the length in characters is also the size of the file.
  const std::string old(GetParam().oldBytes, 'x');
  WriteFile(InData("20261217.DIA"), old);
  const ImportSummary summary = Import(Journal("j1", "20261217", "Ten bytes!"));
  // Exactly one of the two counts goes up: the entry is either added or reported, not both and not
  // neither.
  EXPECT_EQ(summary.daysExtended, GetParam().extended ? 1 : 0);
  EXPECT_EQ(summary.SkippedCount(), GetParam().extended ? 0 : 1);
  // The list is read only in the rows that expect a skipped entry, since the others leave it
  // empty.
  if (!GetParam().extended) {
    EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kDayTooLong);
  }
  // An entry that does not fit is left out whole; the day is not filled up with its first bytes.
  EXPECT_EQ(ReadFile(InData("20261217.DIA")),
            GetParam().extended ? old + "\r\n\r\nTen bytes!" : old);
}

// One byte more, 63,986, would make 64,000 and is refused; 63,990 would make 64,004. The first two
// rows stand on either side of the limit, so a wrong comparison shows in one of them.
INSTANTIATE_TEST_SUITE_P(Days, OverfillTest,
                         ::testing::Values(OverfillCase{"exactly_full", 63985, true},
                                           OverfillCase{"one_byte_over", 63986, false},
                                           OverfillCase{"far_over", 63990, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ImportingTheSameFileTwiceAddsNothingTheSecondTime) {
  // Five components make four things: a note, an all-day note, one series with its changed day,
  // and a diary entry.
  const std::string events =
      Event("a", ":20261217T093000", "Dentist") + Event("b", ";VALUE=DATE:20261224", "Holiday") +
      Event("c", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
      Event("c", ":20261208T140000", "Standup late", "RECURRENCE-ID:20261208T100000\r\n") +
      Journal("j", "20261217", "A day");
  const ImportSummary first = Import(events);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.notesAdded, 1);
  // The changed day of 8 December belongs to its series and is not counted as a second repeat.
  EXPECT_EQ(first.repeatsAdded, 1);
  EXPECT_EQ(first.allDayAdded, 1);
  EXPECT_EQ(first.daysAdded, 1);
  // The four files an import can touch here are read before the second run, so it can be compared
  // byte for byte.
  const std::string month = Month(2026, 12);
  const std::string day = ReadFile(InData("20261217.DIA"));
  const std::string uids = ReadFile(InData("IMPORTED.UID"));
  const std::string eventsFile = EventsFile();
  // What the second run goes by: the note's UID with its start time was remembered.
  EXPECT_NE(uids.find("a 20261217T093000\n"), std::string::npos) << uids;

  // The same file again: nothing is written, not even the events file.
  const ImportSummary second = Import(events);
  ASSERT_TRUE(second.ok) << second.error;
  // Sums of counts, so 0 means that none of them went up.
  EXPECT_EQ(second.notesAdded + second.daysAdded + second.daysExtended, 0);
  EXPECT_EQ(second.repeatsAdded + second.repeatsUpdated + second.allDayAdded + second.allDayUpdated, 0);
  // Dentist, Holiday, the Standup series and the diary entry; the changed day is again part of its
  // series.
  EXPECT_EQ(second.alreadyThere, 4);
  EXPECT_EQ(Month(2026, 12), month);
  EXPECT_EQ(EventsFile(), eventsFile);
  // The diary is where a second run would show most plainly, as the same text appended after a
  // blank line.
  EXPECT_EQ(ReadFile(InData("20261217.DIA")), day);
  // The list of known events must not grow by lines it has already.
  EXPECT_EQ(ReadFile(InData("IMPORTED.UID")), uids);
}

// What the user did since to an imported note stays until the file brings
// a changed version: a deleted holiday does not come back, a renamed
// repeat keeps its name.
TEST_F(ExchangeTest, AnEditOrADeletionSinceStaysWhenTheSameFileComesAgain) {
  // One note to delete and one series to rename, both kept in the events file.
  const std::string events =
      Event("b", ";VALUE=DATE:20261224", "Holiday") +
      Event("c", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY;COUNT=3\r\n");
  ASSERT_TRUE(Import(events).ok);
  // The edits are made through the same store functions that change the events file, so the file
  // is left as an edit leaves it, not as hand-written text.
  notes::EventsStore store;
  ASSERT_TRUE(notes::LoadEvents(store, Data()).ok);
  // EveryDay takes out the whole note, so the events file shows nothing more of UID b.
  ASSERT_TRUE(notes::DeleteOccurrence(store, "b", {2026, 12, 24}, notes::EditScope::EveryDay).ok);
  notes::EventNote renamed;
  // Day and hour repeat the series' own start, so the text is what changes; the listing at the end
  // still has the three weekly days at 10:00.
  renamed.date = {2026, 12, 1};
  renamed.hour = 10;
  renamed.text = "Daily standup";
  renamed.repeat = notes::RepeatChoice::Custom;
  ASSERT_TRUE(notes::ChangeSeries(store, "c", renamed).ok);
  // Until now the edits exist in the store alone. They have to be saved before the import, which
  // works on the data directory.
  ASSERT_TRUE(notes::SaveEvents(store, Data()).ok);
  // Read after the edits: this is the state the second import has to leave alone, not the one the
  // first import made.
  const std::string edited = EventsFile();

  const ImportSummary again = Import(events);
  ASSERT_TRUE(again.ok) << again.error;
  // The deleted holiday counts too, although it is in the file no longer: known means imported
  // once, not still present.
  EXPECT_EQ(again.alreadyThere, 2);
  EXPECT_EQ(again.allDayAdded + again.repeatsUpdated, 0);
  // Also shows that the series was not put back to the name the calendar file gives it.
  EXPECT_EQ(EventsFile(), edited);
  EXPECT_EQ(Listed({2026, 12, 1}, {2026, 12, 31}),
            (std::vector<std::string>{"2026-12-01 10:00 AM Daily standup",
                                      "2026-12-08 10:00 AM Daily standup",
                                      "2026-12-15 10:00 AM Daily standup"}));
}

// Two versions of one event with UID s; the test counts that UID in the events file, so a new row
// has to use it.
struct ChangedCase {
  const char* name;
  std::string before;  // imported first
  std::string after;   // the changed copy imported next
  // One of the two update counts is 1 in each row: repeats for a series, all-day for an event of
  // whole days that does not repeat.
  int repeatsUpdated;
  int allDayUpdated;
  std::vector<std::string> listed;  // December 2026 afterwards
};

class ChangedCopyTest : public ExchangeTest, public ::testing::WithParamInterface<ChangedCase> {};

// A changed copy of the file replaces its series in place, by UID: one
// series afterwards, as the copy gives it.
TEST_P(ChangedCopyTest, UpdatesTheSeriesInPlace) {
  const ChangedCase& c = GetParam();
  // Makes the event known, so the next import compares with it instead of adding it.
  ASSERT_TRUE(Import(c.before).ok);
  const ImportSummary summary = Import(c.after);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.repeatsUpdated, c.repeatsUpdated);
  EXPECT_EQ(summary.allDayUpdated, c.allDayUpdated);
  // An update must not be counted as an addition as well.
  EXPECT_EQ(summary.repeatsAdded + summary.allDayAdded, 0);
  EXPECT_EQ(Listed({2026, 12, 1}, {2026, 12, 31}), c.listed);
  // One rule's component in the file, whatever came before.
  const std::string events = EventsFile();
  // Counts the components that carry this UID. The line end is part of the search, so a longer UID
  // that begins with s would not match.
  std::size_t masters = 0;
  for (std::size_t at = events.find("UID:s\r\n"); at != std::string::npos;
       at = events.find("UID:s\r\n", at + 1)) {
    ++masters;
  }
  // One for the series itself and one more when the copy holds a changed day, which is a component
  // of its own under the same UID. Any higher number means that the old version was left beside
  // the new one.
  EXPECT_EQ(masters, 1 + (c.after.find("RECURRENCE-ID") != std::string::npos ? 1u : 0u)) << events;
  const std::string text = exchange::ImportSummaryText(summary);
  // A count of 0 additions is still written out when there was an update, in the plural: "0
  // repeating notes added, 1 updated".
  EXPECT_NE(text.find(c.repeatsUpdated > 0 ? "0 repeating notes added, 1 updated\n"
                                           : "0 all-day notes added, 1 updated\n"),
            std::string::npos)
      << text;
  // And the changed copy once more adds and changes nothing.
  const ImportSummary again = Import(c.after);
  // The changed copy is now the known version, so importing it again must not update it a second
  // time.
  EXPECT_EQ(again.repeatsUpdated + again.allDayUpdated + again.repeatsAdded + again.allDayAdded, 0);
  EXPECT_EQ(EventsFile(), events);
}

// Falls on 1, 8 and 15 December at 10:00. It is the "before" of most rows below and is used again
// by the tests after them, so a change here alters their expected days too.
const std::string kWeekly = ExchangeTest::Event("s", ":20261201T100000", "Standup",
                                                "RRULE:FREQ=WEEKLY;COUNT=3\r\n");

// Each row changes one thing: the name, the number of days, a day taken out, a day moved, or the
// length. The last one goes from the 24th alone to the 24th and 25th, because DTEND names the
// first day after the event, and so gets the marks (1/2) and (2/2).
INSTANTIATE_TEST_SUITE_P(
    Copies, ChangedCopyTest,
    ::testing::Values(
        ChangedCase{"summary", kWeekly,
                    ExchangeTest::Event("s", ":20261201T100000", "Team standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n"),
                    1, 0,
                    {"2026-12-01 10:00 AM Team standup", "2026-12-08 10:00 AM Team standup",
                     "2026-12-15 10:00 AM Team standup"}},
        ChangedCase{"rule", kWeekly,
                    ExchangeTest::Event("s", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=2\r\n"),
                    1, 0, {"2026-12-01 10:00 AM Standup", "2026-12-08 10:00 AM Standup"}},
        ChangedCase{"exdate", kWeekly,
                    ExchangeTest::Event("s", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE:20261208T100000\r\n"),
                    1, 0, {"2026-12-01 10:00 AM Standup", "2026-12-15 10:00 AM Standup"}},
        ChangedCase{"changed_day_added", kWeekly,
                    kWeekly + ExchangeTest::Event("s", ":20261209T090000", "Standup moved",
                                                  "RECURRENCE-ID:20261208T100000\r\n"),
                    1, 0,
                    {"2026-12-01 10:00 AM Standup", "2026-12-09 9:00 AM Standup moved",
                     "2026-12-15 10:00 AM Standup"}},
        ChangedCase{"all_day_longer",
                    ExchangeTest::Event("s", ";VALUE=DATE:20261224", "Holiday"),
                    ExchangeTest::Event("s", ";VALUE=DATE:20261224", "Holiday",
                                        "DTEND;VALUE=DATE:20261226\r\n"),
                    0, 1, {"2026-12-24 all day Holiday (1/2)", "2026-12-25 all day Holiday (2/2)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the time a file was written differs: nothing changed.
TEST_F(ExchangeTest, ACopyWrittenLaterButUnchangedIsAlreadyThere) {
  ASSERT_TRUE(Import(kWeekly).ok);
  std::string later = kWeekly;
  // The 24 is the length of the property with its value, 8 for "DTSTAMP:" and 16 for the time, so
  // the line end after it stays. The text looked for is the stamp that Event() writes; were it not
  // found, replace() would throw.
  later.replace(later.find("DTSTAMP:20260101T000000Z"), 24, "DTSTAMP:20261215T120000Z");
  const ImportSummary summary = Import(later);
  EXPECT_EQ(summary.alreadyThere, 1);
  // Comparing the raw text of the two copies would report an update here, since the stamps differ.
  EXPECT_EQ(summary.repeatsUpdated, 0);
}

// A series already in the events file, as another program or an export
// left it, is not added twice.
TEST_F(ExchangeTest, ASeriesInTheEventsFileAlreadyIsAlreadyThere) {
  // Written straight into the data directory with no import before it, so the series has to be
  // recognised from the events file itself and not from the list of imported UIDs.
  WriteFile(InData("EVENTS.ICS"), Calendar(kWeekly));
  const std::string before = EventsFile();
  const ImportSummary summary = Import(kWeekly);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.alreadyThere, 1);
  EXPECT_EQ(summary.repeatsAdded + summary.repeatsUpdated, 0);
  // Being recognised must not lead to the file being written out again in another form.
  EXPECT_EQ(EventsFile(), before);
}

// A zone the file defines is copied once, however many series name it, and
// not again when the events file has it.
TEST_F(ExchangeTest, AZoneOfTheFileIsCopiedOnce) {
  // Two series name the zone, and the second names it in its EXDATE as well, so it is needed three
  // times but may be copied once.
  const std::string series =
      std::string(kPlusThreeZone) +
      Event("x", ";TZID=Custom/Plus3:20261201T113000", "Call", "RRULE:FREQ=WEEKLY;COUNT=2\r\n") +
      Event("y", ";TZID=Custom/Plus3:20261202T113000", "Other call",
            "RRULE:FREQ=WEEKLY;COUNT=2\r\nEXDATE;TZID=Custom/Plus3:20261209T113000\r\n");
  ASSERT_TRUE(Import(series).ok);
  // Brings the same zone definition again with a third series, now that the events file has it
  // already.
  ASSERT_TRUE(Import(std::string(kPlusThreeZone) +
                     Event("z", ";TZID=Custom/Plus3:20261203T113000", "Third", "RRULE:FREQ=DAILY;COUNT=1\r\n"))
                  .ok);
  const std::string events = EventsFile();
  // First and last place are the same, so there is no second definition.
  EXPECT_EQ(events.find("BEGIN:VTIMEZONE"), events.rfind("BEGIN:VTIMEZONE")) << events;
  // 11:30 in the zone is 9:30 in Warsaw for all three, the one from the second import too. The
  // other call has no second day: the 9th is taken out by an EXDATE given in the same zone.
  EXPECT_EQ(Listed({2026, 12, 1}, {2026, 12, 10}),
            (std::vector<std::string>{"2026-12-01 9:30 AM Call", "2026-12-02 9:30 AM Other call",
                                      "2026-12-03 9:30 AM Third", "2026-12-08 9:30 AM Call"}));
}

// A file without UIDs still imports once.
TEST_F(ExchangeTest, ASeriesWithoutUidGetsOneAndIsKnownTheNextTime) {
  // Written out by hand, because Event() takes a UID as its first argument and this component must
  // have none.
  const std::string noUid =
      "BEGIN:VEVENT\r\nDTSTART:20261201T100000\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\n"
      "SUMMARY:Nameless\r\nEND:VEVENT\r\n";
  const ImportSummary first = Import(noUid);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.repeatsAdded, 1);
  // A UID is made up for the series, since entries of the events file are found and updated by it.
  // It begins with "import-".
  EXPECT_NE(EventsFile().find("UID:import-"), std::string::npos) << EventsFile();
  const std::string events = EventsFile();
  const ImportSummary second = Import(noUid);
  // The file still has no UID the second time, yet the series is known, so the same content has to
  // lead to the same entry.
  EXPECT_EQ(second.alreadyThere, 1);
  EXPECT_EQ(EventsFile(), events);
}

}  // namespace

// A repeating journal entry still gives its text to each day of the period
// it falls on, less a day taken out and a day a changed entry replaces.
TEST_F(ExchangeTest, ARepeatingJournalEntryGoesToEachOfItsDays) {
  // The rule gives 1, 8, 15 and 22 December. The 15th is taken out and the 8th is replaced by an
  // entry on the 9th, which leaves the 1st, 9th and 22nd.
  const ImportSummary summary = Import(
      "BEGIN:VJOURNAL\r\nUID:w\r\nDTSTART;VALUE=DATE:20261201\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
      "EXDATE;VALUE=DATE:20261215\r\nDESCRIPTION:Weekly review\r\nEND:VJOURNAL\r\n"
      "BEGIN:VJOURNAL\r\nUID:w\r\nRECURRENCE-ID;VALUE=DATE:20261208\r\n"
      "DTSTART;VALUE=DATE:20261209\r\nDESCRIPTION:Review a day late\r\nEND:VJOURNAL\r\n");
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.daysAdded, 3);
  EXPECT_EQ(ReadFile(InData("20261201.DIA")), "Weekly review");
  // The replaced day must get no file at all: its text went to the 9th instead.
  EXPECT_FALSE(std::filesystem::exists(InData("20261208.DIA")));
  EXPECT_EQ(ReadFile(InData("20261209.DIA")), "Review a day late");
  EXPECT_FALSE(std::filesystem::exists(InData("20261215.DIA")));
  EXPECT_EQ(ReadFile(InData("20261222.DIA")), "Weekly review");
  // Unlike a repeating event, a repeating entry is written out day by day and leaves nothing in
  // the events file.
  EXPECT_FALSE(std::filesystem::exists(InData("EVENTS.ICS")));
}

// Imported texts keep every script, and the files take the encoding that holds them.
TEST_F(ExchangeTest, ImportedTextsChooseTheirFilesEncoding) {
  // A file without a byte-order mark: \xE9 alone is é in Windows-1252 and would not be valid UTF-8
  // here.
  WriteFile(InData("20261218.DIA"), "Old caf\xE9");                         // Windows-1252
  WriteFile(InData("20261219.DIA"), "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC");  // UTF-8
  // The calendar text itself is UTF-8. The d in the second summary is written as \x64, because a
  // plain d after \xB3 would be read as another digit of that escape.
  const ImportSummary summary =
      Import(Event("a", ":20261217T093000", "Caf\xC3\xA9") +
             Event("b", ":20270105T100000", "\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80") +
             Journal("j1", "20261218", "\xE6\x9D\xB1\xE4\xBA\xAC") + Journal("j2", "20261219", "Tokyo"));
  ASSERT_TRUE(summary.ok) << summary.error;
  // A month whose notes fit Windows-1252 is written in it; another in UTF-8.
  EXPECT_EQ(ReadFile(InData("MN202612.MDB")), "179:30 AM Caf\xE9\n");
  // Ł and the emoji have no place in Windows-1252, so this month begins with the UTF-8 mark. The
  // literal is split after \xBF so that the digits of "0510:00" are not read as part of the
  // escape. January appears as a single 1 in the file's name.
  EXPECT_EQ(ReadFile(InData("MN20271.MDB")),
            "\xEF\xBB\xBF" "0510:00 AM \xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80\n");
  // A plain day given Chinese turns UTF-8 as a whole, its old text too.
  EXPECT_EQ(ReadFile(InData("20261218.DIA")),
            "\xEF\xBB\xBFOld caf\xC3\xA9\r\n\r\n\xE6\x9D\xB1\xE4\xBA\xAC");
  // A day that is UTF-8 already stays so, though the added word alone would fit the other
  // encoding, and it keeps one mark at its start.
  EXPECT_EQ(ReadFile(InData("20261219.DIA")),
            "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC\r\n\r\nTokyo");
}

// A file that gives the same event twice (one UID) files it once; the copy
// is counted as the file repeating itself, and nothing it did not add is
// counted as cut.
TEST_F(ExchangeTest, AnEventGivenTwiceInTheFileIsTakenOnceAndCountedAsSuch) {
  // Longer than 24 characters, so each time it is filed as a timed note it is cut; that makes a
  // wrongly counted copy visible in the cut count.
  const std::string longSummary = "A summary far longer than the note can hold";
  // Two pairs, a single event and a series, each given twice word for word under one UID.
  const std::string twice =
      Event("once", ":20260105T100000", longSummary) + Event("once", ":20260105T100000", longSummary) +
      Event("same", ":20260105T100000", longSummary, "RRULE:FREQ=MONTHLY;COUNT=6\r\n") +
      Event("same", ":20260105T100000", longSummary, "RRULE:FREQ=MONTHLY;COUNT=6\r\n");
  const ImportSummary summary = Import(twice);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 1);
  // One cut, for the one note that was filed. The copy was not filed, and the series is not
  // shortened.
  EXPECT_EQ(summary.cut, 1);
  EXPECT_EQ(summary.repeatsAdded, 1);
  // The second of each pair. The first of each is counted as added, so the four components are
  // accounted for.
  EXPECT_EQ(summary.repeatedInFile, 2);
  EXPECT_EQ(summary.alreadyThere, 0);
  const std::string text = exchange::ImportSummaryText(summary);
  EXPECT_NE(text.find("2 events or entries given twice in the file, taken once"), std::string::npos)
      << text;
  // Nothing was there before this import, so the text must not blame an earlier one for the
  // copies.
  EXPECT_EQ(text.find("imported before"), std::string::npos) << text;
  // The repeating note keeps its whole summary: the events file holds it.
  EXPECT_EQ(Listed({2026, 1, 5}, {2026, 1, 5}),
            (std::vector<std::string>{"2026-01-05 10:00 AM " + longSummary}));

  // Imported again, every one is known: nothing is added, so nothing is cut.
  const ImportSummary again = Import(twice);
  EXPECT_EQ(again.notesAdded, 0);
  // The summary is as long as before; the count follows what is filed, not what is read.
  EXPECT_EQ(again.cut, 0);
  // Two and not four: the copies within the file do not count as known events a second time.
  EXPECT_EQ(again.alreadyThere, 2);
}

// A note already at its time is not filed again, and so not counted as cut.
TEST_F(ExchangeTest, ANoteAlreadyThereIsNotCountedAsCut) {
  // Holds the summary in its cut form, 24 characters, as an import would have left it.
  WriteMonth(2026, 12, "179:30 AM A summary far longer tha\n");
  // The full summary differs from the text in the month, so the event can be recognised only after
  // it has been cut to what a note holds.
  const ImportSummary summary =
      Import(Event("x", ":20261217T093000", "A summary far longer than the note can hold"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 0);
  // The cut was made for the comparison alone and took nothing from a note that was filed, so it
  // is not reported.
  EXPECT_EQ(summary.cut, 0);
  EXPECT_EQ(summary.alreadyThere, 1);
}

// Some calendar programs begin the file with UTF-8's byte-order mark.
TEST_F(ExchangeTest, AFileBeginningWithAByteOrderMarkIsRead) {
  // Calls the import directly, because the mark has to stand before BEGIN:VCALENDAR, at the very
  // start of the text, and so goes in front of what Calendar() returns. The ö is given in UTF-8,
  // and the literal is split after it since the e that follows is a hexadecimal digit.
  const ImportSummary summary = exchange::ImportCalendarText(
      data_, "\xEF\xBB\xBF" + Calendar(Event("a", ":20261217T093000", "Z\xC3\xB6" "e")), {});
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 1);
  // The mark leaves no trace in the note. ö fits Windows-1252, so it is stored there as the single
  // byte \xF6.
  EXPECT_EQ(Month(2026, 12), "179:30 AM Z\xF6" "e\n");
}
