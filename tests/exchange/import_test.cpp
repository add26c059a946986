// The import: where each event lands, repeats, taken slots, cut summaries and
// diary days.
#include <filesystem>

#include "exchange/import_limits.h"
#include "tests/exchange/exchange_test_support.h"

using exchange::ImportOptions;
using exchange::ImportSummary;
using exchange::Period;

namespace {

ImportOptions During(Period period) {
  ImportOptions options;
  options.period = period;
  return options;
}

const char* const kPlusThreeZone =
    "BEGIN:VTIMEZONE\r\nTZID:Custom/Plus3\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

struct LandingCase {
  const char* name;
  std::string components;  // inside one VCALENDAR
  int year;
  int month;
  std::string records;  // the month file afterwards
};

class LandingTest : public ExchangeTest, public ::testing::WithParamInterface<LandingCase> {};

// Europe/Warsaw is UTC+1 in winter, UTC+2 in summer.
TEST_P(LandingTest, TheEventBecomesThisNote) {
  const ImportSummary summary = Import(GetParam().components);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(Month(GetParam().year, GetParam().month), GetParam().records)
      << exchange::ImportSummaryText(summary);
}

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
        LandingCase{"all_day", ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve"),
                    2026, 12, "240:00 AM Christmas Eve\n"},
        LandingCase{"all_day_after_a_note_at_midnight",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve") +
                        ExchangeTest::Event("b", ":20261224T000000", "Midnight"),
                    2026, 12, "240:00 AM Midnight\n240:05 AM Christmas Eve\n"},
        // Timed first whatever the file's order: the all-day ones take the
        // slots left around them.
        LandingCase{"all_day_around_a_timed_note",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve") +
                        ExchangeTest::Event("b", ":20261224T000500", "Carols") +
                        ExchangeTest::Event("c", ";VALUE=DATE:20261224", "Office shut") +
                        ExchangeTest::Event("d", ":20261223T000000", "Day before"),
                    2026, 12,
                    "230:00 AM Day before\n240:00 AM Christmas Eve\n240:05 AM Carols\n"
                    "240:10 AM Office shut\n"},
        LandingCase{"folded_and_escaped",
                    ExchangeTest::Event("a", ":20261217T093000", "Lunch\\, dinner\\; and\r\n  more"),
                    2026, 12, "179:30 AM Lunch, dinner; and more\n"},
        LandingCase{"weekly_with_exdate",
                    ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE:20261208T100000\r\n"),
                    2026, 12, "0110:00 AM Standup\n1510:00 AM Standup\n2210:00 AM Standup\n"},
        LandingCase{"weekly_with_exdate_of_a_day",
                    ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE;VALUE=DATE:20261208\r\n"),
                    2026, 12, "0110:00 AM Standup\n1510:00 AM Standup\n2210:00 AM Standup\n"},
        LandingCase{"weekly_without_end_from_long_ago",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20200106T090000", "Team",
                                        "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
                                        "EXDATE;TZID=Europe/Warsaw:20261221T090000\r\n"),
                    2026, 12, "079:00 AM Team\n149:00 AM Team\n289:00 AM Team\n"},
        LandingCase{"replaced_occurrence",
                    ExchangeTest::Event("a", ":20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ":20261208T140000", "Standup late",
                                            "RECURRENCE-ID:20261208T100000\r\n"),
                    2026, 12,
                    "0110:00 AM Standup\n082:00 PM Standup late\n1510:00 AM Standup\n"},
        // 09:00Z is the rule's 10:00 in Warsaw: the same occurrence, written in UTC.
        LandingCase{"replaced_occurrence_named_in_utc",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261208T140000",
                                            "Standup late",
                                            "RECURRENCE-ID:20261208T090000Z\r\n"),
                    2026, 12,
                    "0110:00 AM Standup\n082:00 PM Standup late\n1510:00 AM Standup\n"},
        LandingCase{"cancelled_occurrence_named_in_utc",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261208T100000", "Standup",
                                            "RECURRENCE-ID:20261208T090000Z\r\n"
                                            "STATUS:CANCELLED\r\n"),
                    2026, 12, "0110:00 AM Standup\n1510:00 AM Standup\n"},
        LandingCase{"replaced_occurrence_named_floating",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Standup",
                                        "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261208T140000",
                                            "Standup late", "RECURRENCE-ID:20261208T100000\r\n"),
                    2026, 12,
                    "0110:00 AM Standup\n082:00 PM Standup late\n1510:00 AM Standup\n"},
        // 04:00 in New York is 10:00 in Warsaw; the same moment twice is one note.
        LandingCase{"rdate_in_a_zone_of_its_own",
                    ExchangeTest::Event("a", ";TZID=Europe/Warsaw:20261201T100000", "Review",
                                        "RDATE;TZID=America/New_York:20261210T040000\r\n"
                                        "RDATE:20261201T090000Z\r\n"),
                    2026, 12, "0110:00 AM Review\n1010:00 AM Review\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, MonthlyRepeatsWithExdateLandInTheirMonths) {
  const ImportSummary summary =
      Import(Event("m", ":20260115T180000", "Rent",
                   "RRULE:FREQ=MONTHLY;BYMONTHDAY=15\r\nEXDATE:20260315T180000\r\n"),
             During({{2026, 1, 1}, {2026, 4, 30}}));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 3);
  EXPECT_EQ(Month(2026, 1), "156:00 PM Rent\n");
  EXPECT_EQ(Month(2026, 2), "156:00 PM Rent\n");
  EXPECT_EQ(Month(2026, 3), "");
  EXPECT_EQ(Month(2026, 4), "156:00 PM Rent\n");
  EXPECT_EQ(Month(2026, 5), "");  // beyond the period
}

TEST_F(ExchangeTest, TheDefaultPeriodIsAYearBackToTwoYearsAhead) {
  const ImportSummary summary = Import(Event("a", ":20251217T090000", "First") +
                                       Event("b", ":20251216T090000", "Too early") +
                                       Event("c", ":20281217T090000", "Last") +
                                       Event("d", ":20281218T090000", "Too late"));
  EXPECT_EQ(summary.notesAdded, 2);
  EXPECT_EQ(summary.outsidePeriod, 2);
  EXPECT_EQ(Month(2025, 12), "179:00 AM First\n");
  EXPECT_EQ(Month(2028, 12), "179:00 AM Last\n");
}

TEST_F(ExchangeTest, ATakenSlotSendsTheEventToTheNextFreeOneOfItsHour) {
  WriteMonth(2026, 12, "179:30 AM Existing\n179:35 AM Also there\n");
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist"));
  EXPECT_EQ(summary.notesAdded, 1);
  EXPECT_EQ(summary.moved, 1);
  EXPECT_EQ(Month(2026, 12), "179:30 AM Existing\n179:35 AM Also there\n179:40 AM Dentist\n");
  EXPECT_NE(exchange::ImportSummaryText(summary).find("1 event moved"), std::string::npos);
}

TEST_F(ExchangeTest, AFullHourSkipsTheEventAndNamesIt) {
  std::string full;
  for (int slot = 0; slot < 12; ++slot) full += "179:" + std::string(slot < 2 ? "0" : "") +
                                                std::to_string(slot * 5) + " AM Busy\n";
  WriteMonth(2026, 12, full);
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist"));
  EXPECT_EQ(summary.notesAdded, 0);
  ASSERT_EQ(summary.SkippedCount(), 1);
  EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kHourFull);
  ASSERT_EQ(summary.firstSkipped.size(), 1u);
  EXPECT_EQ(summary.firstSkipped[0], "\"Dentist\" on 2026-12-17: its hour had no free time left");
  EXPECT_EQ(Month(2026, 12), full);
}

TEST_F(ExchangeTest, TheSameNoteAlreadyThereIsNotAddedAgain) {
  WriteMonth(2026, 12, "179:30 AM Dentist\n");
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist"));
  EXPECT_EQ(summary.notesAdded, 0);
  EXPECT_EQ(summary.alreadyThere, 1);
  EXPECT_EQ(Month(2026, 12), "179:30 AM Dentist\n");
  // Known from now on: deleting the note does not bring it back on the next import.
  EXPECT_EQ(ReadFile(InData("IMPORTED.UID")), "a 20261217T093000\n");
}

// Rules without end beside single events: each rule is walked only through
// the period, one that steps too often is skipped alone, and the events
// before and after it are filed all the same.
TEST_F(ExchangeTest, RulesWithoutEndBesideSingleEvents) {
  const ImportSummary summary = Import(
      Event("first", ":20261203T080000", "Breakfast") +
          Event("weekly", ";TZID=Europe/Warsaw:20200106T090000", "Team",
                "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n") +
          Event("tick", ":20261217T100000", "Tick", "RRULE:FREQ=SECONDLY\r\n") +
          Event("birthday", ";VALUE=DATE:19801201", "Ann", "RRULE:FREQ=YEARLY\r\n") +
          Event("last", ":20261230T180000", "Dinner"),
      During({{2026, 12, 1}, {2026, 12, 31}}));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 7) << exchange::ImportSummaryText(summary);
  ASSERT_EQ(summary.SkippedCount(), 1);
  EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kRepeatsTooOften);
  EXPECT_EQ(Month(2026, 12),
            "010:00 AM Ann\n038:00 AM Breakfast\n079:00 AM Team\n149:00 AM Team\n"
            "219:00 AM Team\n289:00 AM Team\n306:00 PM Dinner\n");
  EXPECT_EQ(Month(2026, 11), "");
  EXPECT_EQ(Month(2027, 1), "");
}

// A rule without end that took more steps from its start than one rule may
// is walked from the period on, so it is not taken for one that repeats too often.
TEST_F(ExchangeTest, ARuleWithoutEndFromLongAgoIsWalkedFromThePeriodOn) {
  const ImportSummary summary =
      Import(Event("hours", ":20140101T000000", "Every two hours", "RRULE:FREQ=HOURLY;INTERVAL=2\r\n") +
                 Event("one", ":20261217T093000", "Dentist"),
             During({{2026, 12, 17}, {2026, 12, 17}}));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.SkippedCount(), 0) << exchange::ImportSummaryText(summary);
  EXPECT_EQ(summary.notesAdded, 13);
  EXPECT_NE(Month(2026, 12).find("1710:00 PM Every two hours\n"), std::string::npos);
  EXPECT_NE(Month(2026, 12).find("179:30 AM Dentist\n"), std::string::npos);
}

struct CutCase {
  const char* name;
  std::string summary;
  std::string note;
  int cut;
};

class CutTest : public ExchangeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTest, ASummaryLongerThanANoteIsCutAndCounted) {
  const ImportSummary summary = Import(Event("a", ":20261217T093000", GetParam().summary));
  EXPECT_EQ(summary.cut, GetParam().cut);
  EXPECT_EQ(Month(2026, 12), "179:30 AM " + GetParam().note + "\n");
}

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
  WriteFile(InData("20261218.DIA"), "Old text");
  const ImportSummary summary = Import(Journal("j1", "20261217", "First\\nSecond") +
                                       Journal("j2", "20261218", "Added"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.daysAdded, 1);
  EXPECT_EQ(summary.daysExtended, 1);
  EXPECT_EQ(ReadFile(InData("20261217.DIA")), "First\r\nSecond");
  EXPECT_EQ(ReadFile(InData("20261218.DIA")), "Old text\r\n\r\nAdded");
}

// The old text, a blank line (4 bytes) and the entry (10): up to the
// longest text a day holds (63,999 bytes) it is extended, beyond it skipped.
struct OverfillCase {
  const char* name;
  std::size_t oldBytes;
  bool extended;
};

class OverfillTest : public ExchangeTest, public ::testing::WithParamInterface<OverfillCase> {};

TEST_P(OverfillTest, AJournalEntryThatWouldOverfillTheDayIsSkipped) {
  const std::string old(GetParam().oldBytes, 'x');
  WriteFile(InData("20261217.DIA"), old);
  const ImportSummary summary = Import(Journal("j1", "20261217", "Ten bytes!"));
  EXPECT_EQ(summary.daysExtended, GetParam().extended ? 1 : 0);
  EXPECT_EQ(summary.SkippedCount(), GetParam().extended ? 0 : 1);
  if (!GetParam().extended) {
    EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kDayTooLong);
  }
  EXPECT_EQ(ReadFile(InData("20261217.DIA")),
            GetParam().extended ? old + "\r\n\r\nTen bytes!" : old);
}

INSTANTIATE_TEST_SUITE_P(Days, OverfillTest,
                         ::testing::Values(OverfillCase{"exactly_full", 63985, true},
                                           OverfillCase{"one_byte_over", 63986, false},
                                           OverfillCase{"far_over", 63990, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ImportingTheSameFileTwiceAddsNothingTheSecondTime) {
  const std::string events =
      Event("a", ":20261217T093000", "Dentist") + Event("b", ";VALUE=DATE:20261224", "Holiday") +
      Event("c", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY;COUNT=3\r\n") +
      Journal("j", "20261217", "A day");
  const ImportSummary first = Import(events);
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.notesAdded, 5);
  EXPECT_EQ(first.daysAdded, 1);
  const std::string month = Month(2026, 12);
  const std::string day = ReadFile(InData("20261217.DIA"));
  const std::string uids = ReadFile(InData("IMPORTED.UID"));
  EXPECT_NE(uids.find("a 20261217T093000\n"), std::string::npos) << uids;
  EXPECT_NE(uids.find("c 20261208T100000\n"), std::string::npos) << uids;

  // The user deleted the holiday's note since: the UIDs still know it.
  std::string withoutHoliday = month;
  const std::size_t holiday = withoutHoliday.find("240:00 AM Holiday\n");
  ASSERT_NE(holiday, std::string::npos) << month;
  withoutHoliday.erase(holiday, std::string("240:00 AM Holiday\n").size());
  WriteMonth(2026, 12, withoutHoliday);
  const ImportSummary second = Import(events);
  EXPECT_EQ(second.notesAdded + second.daysAdded + second.daysExtended, 0);
  EXPECT_EQ(second.alreadyThere, 6);
  EXPECT_EQ(Month(2026, 12), withoutHoliday);
  EXPECT_EQ(ReadFile(InData("20261217.DIA")), day);
  EXPECT_EQ(ReadFile(InData("IMPORTED.UID")), uids);
}

}  // namespace

// Imported texts keep every script, and the files take the encoding that holds them.
TEST_F(ExchangeTest, ImportedTextsChooseTheirFilesEncoding) {
  WriteFile(InData("20261218.DIA"), "Old caf\xE9");                         // Windows-1252
  WriteFile(InData("20261219.DIA"), "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC");  // UTF-8
  const ImportSummary summary =
      Import(Event("a", ":20261217T093000", "Caf\xC3\xA9") +
             Event("b", ":20270105T100000", "\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80") +
             Journal("j1", "20261218", "\xE6\x9D\xB1\xE4\xBA\xAC") + Journal("j2", "20261219", "Tokyo"));
  ASSERT_TRUE(summary.ok) << summary.error;
  // A month whose notes fit Windows-1252 is written in it; another in UTF-8.
  EXPECT_EQ(ReadFile(InData("MN202612.MDB")), "179:30 AM Caf\xE9\n");
  EXPECT_EQ(ReadFile(InData("MN20271.MDB")),
            "\xEF\xBB\xBF" "0510:00 AM \xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80\n");
  // A plain day given Chinese turns UTF-8 as a whole, its old text too.
  EXPECT_EQ(ReadFile(InData("20261218.DIA")),
            "\xEF\xBB\xBFOld caf\xC3\xA9\r\n\r\n\xE6\x9D\xB1\xE4\xBA\xAC");
  EXPECT_EQ(ReadFile(InData("20261219.DIA")),
            "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC\r\n\r\nTokyo");
}

// A file that gives the same event twice (one UID, one rule) files it once;
// the copy is counted as the file repeating itself, and nothing it did not
// add is counted as cut.
TEST_F(ExchangeTest, AnEventGivenTwiceInTheFileIsTakenOnceAndCountedAsSuch) {
  const std::string longSummary = "A summary far longer than the note can hold";
  const std::string twice =
      Event("same", ":20260105T100000", longSummary, "RRULE:FREQ=MONTHLY;COUNT=6\r\n") +
      Event("same", ":20260105T100000", longSummary, "RRULE:FREQ=MONTHLY;COUNT=6\r\n");
  const ImportSummary summary = Import(twice);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 6);
  EXPECT_EQ(summary.cut, 6);
  EXPECT_EQ(summary.repeatedInFile, 6);
  EXPECT_EQ(summary.alreadyThere, 0);
  const std::string text = exchange::ImportSummaryText(summary);
  EXPECT_NE(text.find("6 events or entries given twice in the file, taken once"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("imported before"), std::string::npos) << text;

  // Imported again, every one is known: nothing is added, so nothing is cut.
  const ImportSummary again = Import(twice);
  EXPECT_EQ(again.notesAdded, 0);
  EXPECT_EQ(again.cut, 0);
  EXPECT_EQ(again.alreadyThere, 6);
}

// A note already at its time is not filed again, and so not counted as cut.
TEST_F(ExchangeTest, ANoteAlreadyThereIsNotCountedAsCut) {
  WriteMonth(2026, 12, "179:30 AM A summary far longer tha\n");
  const ImportSummary summary =
      Import(Event("x", ":20261217T093000", "A summary far longer than the note can hold"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 0);
  EXPECT_EQ(summary.cut, 0);
  EXPECT_EQ(summary.alreadyThere, 1);
}

// Some calendar programs begin the file with UTF-8's byte-order mark.
TEST_F(ExchangeTest, AFileBeginningWithAByteOrderMarkIsRead) {
  const ImportSummary summary = exchange::ImportCalendarText(
      data_, "\xEF\xBB\xBF" + Calendar(Event("a", ":20261217T093000", "Z\xC3\xB6" "e")), {});
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 1);
  EXPECT_EQ(Month(2026, 12), "179:30 AM Z\xF6" "e\n");
}
