// The export: what each note and day becomes, the period, stable UIDs, and
// the files it cannot read.
#include <algorithm>
#include <filesystem>

#include "exchange/export_calendar.h"
#include "tests/exchange/exchange_test_support.h"

using calendar::Date;
using exchange::ExportOptions;
using calendar::Period;

namespace {

// The fixtures below that touch a data directory derive from this one, so a change to WriteData
// shifts the counts and expected lists of several tests at once.
class ExportTest : public ExchangeTest {
 protected:
  // Notes in November and December 2026 and January 2027, and two diary days.
  void WriteData() const {
    // A record opens with a two-character day and the time follows with no space between: "309:00
    // AM" is the 30th at 9:00, which the first test expects as 20261130T090000.
    WriteMonth(2026, 11, "309:00 AM Late November\n");
    // Here "1710:05 PM" is the 17th at 22:05. Two notes share the day with the first diary file,
    // so the order of notes and journal entries within a month can be seen.
    WriteMonth(2026, 12,
               "179:30 AM Dentist\n"
               "1710:05 PM Call, then sleep\n"
               "1711:00 AM\n");  // a bare time: no note
    // The day needs its leading zero, because the time starts at the third character. 12:00 AM is
    // midnight, so this note begins at T000000 on 1 January.
    WriteMonth(2027, 1, "0112:00 AM New year\n");
    WriteFile(InData("20261217.DIA"), "Line one\r\nLine two, with a comma");
    // One day later than the January note, so a period ending on 1 January takes the note and
    // leaves this entry out.
    WriteFile(InData("20270102.DIA"), "January");
  }

  // Builds the calendar in memory and writes no out file. The check inside is an EXPECT, since an
  // ASSERT cannot stand in a function that returns a value; after a failed build the test goes on
  // with whatever text there is.
  std::string Export(const ExportOptions& options, exchange::ExportResult* result = nullptr) {
    std::string text;
    const exchange::ExportResult done = exchange::BuildCalendarText(Data(), options, text);
    EXPECT_TRUE(done.ok) << done.error;
    if (result) *result = done;
    return text;
  }
};

TEST_F(ExportTest, EachNoteIsAnEventAndEachDayAJournalEntry) {
  WriteData();
  ExportOptions options;
  // The step becomes the length of a note, PT30M here. Tests that leave the option alone expect
  // PT20M.
  options.minuteStep = 30;
  exchange::ExportResult result;
  const std::string text = Export(options, &result);
  // One note in November, two in December and one in January. The bare "1711:00 AM" has no text
  // and must not be counted.
  EXPECT_EQ(result.notes, 4);
  EXPECT_EQ(result.days, 2);
  // Months go in order, and within a month the notes come before the diary days: the journal entry
  // of 17 December follows the note at 22:05 on that day.
  EXPECT_EQ(Components(text), (std::vector<std::string>{
                                  "VEVENT 20261130T090000 PT30M Late November",
                                  "VEVENT 20261217T093000 PT30M Dentist",
                                  "VEVENT 20261217T220500 PT30M Call, then sleep",
                                  "VJOURNAL 20261217 Line one\nLine two, with a comma",
                                  "VEVENT 20270101T000000 PT30M New year",
                                  "VJOURNAL 20270102 January",
                              }));
  // Floating times, a date for the day, and libical's escaping.
  EXPECT_NE(text.find("DTSTART:20261217T093000\r\n"), std::string::npos) << text;
  // These checks look at the raw text, because values read back through a parser no longer show
  // the escaping or the VALUE=DATE parameter.
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:20261217\r\n"), std::string::npos);
  EXPECT_NE(text.find("SUMMARY:Call\\, then sleep\r\n"), std::string::npos);
  // The line is 45 octets long. Beyond 75 it would be folded, and a plain search for the whole
  // line would miss it.
  EXPECT_NE(text.find("DESCRIPTION:Line one\\nLine two\\, with a comma\r\n"), std::string::npos);
  // RFC 5545 requires both VERSION and PRODID in a calendar.
  EXPECT_NE(text.find("VERSION:2.0"), std::string::npos);
  EXPECT_NE(text.find("PRODID:"), std::string::npos);
}

// The counts are those WriteData gives for the period, whose first and last day both belong to it:
// "one_day" has the same date twice and still finds two notes and a diary day.
struct PeriodCase {
  const char* name;
  Period period;
  int notes;
  int days;
};

// The parameter comes in through WithParamInterface because ExportTest is already a googletest
// fixture; TestWithParam would bring in a second Test base.
class ExportPeriodTest : public ExportTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(ExportPeriodTest, OnlyThePeriodsNotesAndDays) {
  WriteData();
  ExportOptions options;
  options.period = GetParam().period;
  exchange::ExportResult result;
  (void)Export(options, &result);
  EXPECT_EQ(result.notes, GetParam().notes);
  EXPECT_EQ(result.days, GetParam().days);
}

// "edges" runs from the day of the first note to the day of the last, so all 4 notes go out, while
// the entry of 2 January falls one day outside and leaves 1 diary day. The lambda's names become
// parts of test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Periods, ExportPeriodTest,
    ::testing::Values(PeriodCase{"one_day", {{2026, 12, 17}, {2026, 12, 17}}, 2, 1},
                      PeriodCase{"december", {{2026, 12, 1}, {2026, 12, 31}}, 2, 1},
                      PeriodCase{"edges", {{2026, 11, 30}, {2027, 1, 1}}, 4, 1},
                      PeriodCase{"from_january", {{2027, 1, 1}, {9999, 12, 31}}, 1, 1},
                      PeriodCase{"none_there", {{1995, 1, 1}, {1995, 12, 31}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A program that imports a later export can match its entries by UID, so a UID may depend on the
// note's date and time but not on the moment of the export or the path of the directory.
TEST_F(ExportTest, UidsStayTheSameOnEveryExportAndInEveryDataDirectory) {
  WriteData();
  const std::vector<std::string> first = Uids(Export({}));
  EXPECT_EQ(first, Uids(Export({})));
  // The indexes follow the export order: 0 is the November note, 1 and 2 are the December notes, 3
  // is the diary day of the 17th.
  EXPECT_EQ(first[1], "20261217T093000-note@vespria");
  EXPECT_EQ(first[3], "20261217-diary@vespria");
  // The same notes elsewhere: the same UIDs.
  std::filesystem::rename(Data(), Path("elsewhere"));
  // Export reads from Data(), which is gone after the rename, so the builder is called directly
  // with the new path.
  std::string text;
  ASSERT_TRUE(exchange::BuildCalendarText(Path("elsewhere"), {}, text).ok);
  EXPECT_EQ(Uids(text), first);
}

TEST_F(ExportTest, TextsGoOutAsUtf8FromEitherEncoding) {
  // A month or day file of UTF-8 begins with EF BB BF; any other holds Windows-1252.
  WriteMonth(2026, 12, "\xEF\xBB\xBF" "179:30 AM Spotkanie \xC5\x81\xC3\xB3" "d\xC5\xBA\n");
  // There is no mark at the start, so the byte E9 is read as Windows-1252, where it is U+00E9, and
  // goes out as the two bytes C3 A9.
  WriteMonth(2027, 1, "0510:00 AM Caf\xE9\n");
  WriteFile(InData("20261218.DIA"), "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80");
  // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this file
  // tells the two apart. It must go out as E2 82 AC.
  WriteFile(InData("20261219.DIA"), "caf\xE9 \x80");
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  // The mark itself must not reach the texts. The literals are split before the "d" because a hex
  // escape swallows the hex digits after it: "\xB3d" would be read as one escape.
  EXPECT_EQ(Components(text),
            (std::vector<std::string>{
                "VEVENT 20261217T093000 PT20M Spotkanie \xC5\x81\xC3\xB3" "d\xC5\xBA",
                "VJOURNAL 20261218 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80",
                "VJOURNAL 20261219 caf\xC3\xA9 \xE2\x82\xAC",
                "VEVENT 20270105T100000 PT20M Caf\xC3\xA9"}));
}

// A day file that holds no text, in either encoding, is no journal entry:
// an entry with no text would come back from an import as nothing.
struct DayFileCase {
  const char* name;
  // A std::string and not a char pointer, since some cases hold a zero byte, at which a pointer's
  // text would end.
  std::string bytes;
  // The size of this list is also the expected count of days.
  std::vector<std::string> components;
};

class ExportDayFileTest : public ExportTest, public ::testing::WithParamInterface<DayFileCase> {};

// The count must follow the entries written, not the files found: a day file without text adds
// nothing to result.days.
TEST_P(ExportDayFileTest, ADayWithoutTextIsNoEntry) {
  WriteFile(InData("20261218.DIA"), GetParam().bytes);
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(Components(text), GetParam().components);
  EXPECT_EQ(result.days, static_cast<int>(GetParam().components.size()));
}

// The lengths are given so that the zero bytes survive: 5 is one zero and four letters, 8 is the
// three-byte mark, one zero and four letters. A zero byte ends a day's text, so letters after it
// do not make an entry.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportDayFileTest,
    ::testing::Values(DayFileCase{"empty", "", {}},
                      DayFileCase{"utf8_mark_only", "\xEF\xBB\xBF", {}},
                      DayFileCase{"zero_byte_first", std::string("\0text", 5), {}},
                      DayFileCase{"utf8_mark_then_zero_byte", std::string("\xEF\xBB\xBF\0text", 8), {}},
                      DayFileCase{"one_letter", "x", {"VJOURNAL 20261218 x"}},
                      DayFileCase{"utf8_one_letter", "\xEF\xBB\xBFx", {"VJOURNAL 20261218 x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Of 64,100 bytes the first 63,999 go out and 101 are dropped. The export still succeeds, so the
// count and the summary are what tell the user that text is missing.
TEST_F(ExportTest, ADayLongerThanTheDiaryShowsGoesOutAsShownAndIsCounted) {
  WriteFile(InData("20261218.DIA"), std::string(64100, 'x'));
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(Components(text), (std::vector<std::string>{"VJOURNAL 20261218 " + std::string(63999, 'x')}));
  EXPECT_EQ(result.shortenedDays, 1);
  EXPECT_NE(exchange::ExportSummaryText(result, "out.ics").find("first 63,999 bytes"), std::string::npos);
}

// 1900 is divisible by 100 but not by 400, so it has no 29 February in the Gregorian calendar,
// though a month file can hold a note on that day. The note of the 28th must still go out.
TEST_F(ExportTest, ALeapDayOtherCalendarsLackIsLeftOutAndCounted) {
  WriteMonth(1900, 2, "299:00 AM Leap day\n289:00 AM Day before\n");
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(result.notes, 1);
  EXPECT_EQ(result.datesLeftOut, 1);
  EXPECT_NE(exchange::ExportSummaryText(result, "out.ics").find("29 February"), std::string::npos);
}

TEST_F(ExportTest, AFileThatCannotBeReadFailsTheExportAndWritesNothing) {
  WriteData();
  // The file has to go first, as a directory cannot be created where a file of that name stands. A
  // directory is there but cannot be read as a file, which differs from a month with no file at
  // all: that is no error.
  std::filesystem::remove(InData("MN202612.MDB"));
  std::filesystem::create_directories(InData("MN202612.MDB"));  // a directory in its place
  // November and January can still be read, so this also shows that no partial calendar is left
  // behind when one month fails.
  const exchange::ExportResult result = exchange::ExportCalendar(Data(), {}, Path("out.ics"));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("MN202612.MDB"), std::string::npos) << result.error;
  EXPECT_FALSE(std::filesystem::exists(Path("out.ics")));
}

// Absent month, day and events files count as nothing to export. The out file is still written,
// with a calendar that holds no components.
TEST_F(ExportTest, AnEmptyDataDirectoryGivesAnEmptyCalendar) {
  const exchange::ExportResult result = exchange::ExportCalendar(Data(), {}, Path("out.ics"));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.notes + result.days, 0);
  EXPECT_TRUE(Components(ReadFile(Path("out.ics"))).empty());
  EXPECT_NE(ReadFile(Path("out.ics")).find("BEGIN:VCALENDAR"), std::string::npos);
}

// Repeating and all-day notes live in EVENTS.ICS and go out as it holds them.

// A zone only the events file knows: five hours behind UTC all year.
const std::string kHarbourZone =
    "BEGIN:VTIMEZONE\r\nTZID:Office/Harbour\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\nTZNAME:HBR\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

class ExportEventsTest : public ExportTest {
 protected:
  // Takes bare components. A zone that a series names must be among them if libical does not know
  // it.
  void WriteEvents(const std::string& components) const {
    WriteFile(InData("EVENTS.ICS"), Calendar(components));
  }

  // The export's components as libical reads them back, one line each: the
  // kind, then the properties that make a series, as the file writes them.
  static std::vector<std::string> Written(const std::string& text) {
    std::vector<std::string> lines;
    const notes::ParsedCalendar parsed = notes::ParseCalendarText(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    for (const ical::Component& calendar : parsed.calendars) {
      // libical keeps the position of this walk inside the parent component, so nothing in the
      // loop may start another walk over the same parent. Only direct children are visited, which
      // is why a zone's STANDARD part does not show up in the expected lines.
      for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
           c; c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        std::string line = icalcomponent_kind_to_string(icalcomponent_isa(c));
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
          switch (icalproperty_isa(p)) {
            // The continue belongs to the for loop and skips the property, while the break below
            // leaves just the switch and lets the property be added. The stamp is left out of the
            // comparison; a test that cares about it searches the raw text.
            case ICAL_DTSTAMP_PROPERTY:
            case ICAL_DURATION_PROPERTY: continue;
            default: break;
          }
          // The string libical returns lies in a buffer it manages and reuses, so it is copied at
          // once.
          std::string property = icalproperty_as_ical_string(p);
          // The property comes with its line end, which is cut so that the properties join into
          // one line with single spaces.
          while (!property.empty() && (property.back() == '\n' || property.back() == '\r')) {
            property.pop_back();
          }
          line += " " + property;
        }
        lines.push_back(line);
      }
    }
    return lines;
  }

  // Lists a UID once, in the order of first appearance. A series and its changed days share a UID,
  // so the size of the list can be compared with the counts of series in the result.
  static std::vector<std::string> UidsOf(const std::string& text) {
    std::vector<std::string> uids;
    const notes::ParsedCalendar parsed = notes::ParseCalendarText(text);
    for (const ical::Component& calendar : parsed.calendars) {
      for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
           c; c = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        // An event without a UID makes icalcomponent_get_uid return null, which a std::string
        // cannot be built from.
        const std::string uid = OrEmpty(icalcomponent_get_uid(c));
        if (std::find(uids.begin(), uids.end(), uid) == uids.end()) uids.push_back(uid);
      }
    }
    return uids;
  }
};

struct SeriesCase {
  const char* name;
  std::string events;  // the components of EVENTS.ICS
  std::vector<std::string> written;
  // Counts series, not events: a series with one changed day is two VEVENTs but counts 1. An
  // all-day note that repeats, such as the birthday, is counted here and not in allDay.
  int repeating;
  int allDay;
};

class ExportSeriesTest : public ExportEventsTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(ExportSeriesTest, GoesOutAsTheEventsFileHoldsIt) {
  WriteEvents(GetParam().events);
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(Written(text), GetParam().written) << text;
  EXPECT_EQ(result.repeatingNotes, GetParam().repeating);
  EXPECT_EQ(result.allDayNotes, GetParam().allDay);
  // No month or day file exists in these cases, so a series that also turned up as a plain note
  // would show here.
  EXPECT_EQ(result.notes + result.days + result.datesLeftOut, 0);
}

// The expected lines keep the property order of the events file. In the first case the zone stands
// between the two events but must go out ahead of both. DTEND is exclusive, so the trip from
// 20261223 to 20261226 covers three days, the 23rd to the 25th.
INSTANTIATE_TEST_SUITE_P(
    Series, ExportSeriesTest,
    ::testing::Values(
        // The changed day stands before its series in the file: the series
        // goes first, its changed day after it.
        SeriesCase{"weekly_with_a_day_taken_out_and_one_changed",
                   ExchangeTest::Event("w", ";TZID=Office/Harbour:20261215T100000", "Team, later",
                                       "RECURRENCE-ID;TZID=Office/Harbour:20261215T090000\r\n") +
                       kHarbourZone +
                       ExchangeTest::Event("w", ";TZID=Office/Harbour:20261201T090000", "Team",
                                           "RRULE:FREQ=WEEKLY\r\n"
                                           "EXDATE;TZID=Office/Harbour:20261208T090000\r\n"),
                   {"VTIMEZONE TZID:Office/Harbour",
                    "VEVENT UID:w DTSTART;TZID=Office/Harbour:20261201T090000 SUMMARY:Team "
                    "RRULE:FREQ=WEEKLY EXDATE;TZID=Office/Harbour:20261208T090000",
                    "VEVENT UID:w DTSTART;TZID=Office/Harbour:20261215T100000 SUMMARY:Team\\, later "
                    "RECURRENCE-ID;TZID=Office/Harbour:20261215T090000"},
                   1, 0},
        SeriesCase{"floating_weekly_with_a_cancelled_day",
                   ExchangeTest::Event("f", ":20261201T090000", "Swim",
                                       "RRULE:FREQ=WEEKLY;UNTIL=20261231T235959\r\n"
                                       "EXDATE:20261208T090000\r\n") +
                       ExchangeTest::Event("f", ":20261215T090000", "Swim",
                                           "RECURRENCE-ID:20261215T090000\r\nSTATUS:CANCELLED\r\n"),
                   {"VEVENT UID:f DTSTART:20261201T090000 SUMMARY:Swim "
                    "RRULE:FREQ=WEEKLY;UNTIL=20261231T235959 EXDATE:20261208T090000",
                    "VEVENT UID:f DTSTART:20261215T090000 SUMMARY:Swim "
                    "RECURRENCE-ID:20261215T090000 STATUS:CANCELLED"},
                   1, 0},
        SeriesCase{"monthly_on_the_second_tuesday",
                   ExchangeTest::Event("m", ":20261208T183000", "Book club",
                                       "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n"),
                   {"VEVENT UID:m DTSTART:20261208T183000 SUMMARY:Book club "
                    "RRULE:FREQ=MONTHLY;BYDAY=2TU"},
                   1, 0},
        SeriesCase{"yearly_all_day_birthday",
                   ExchangeTest::Event("b", ";VALUE=DATE:19800412", "Ann's birthday",
                                       "DTEND;VALUE=DATE:19800413\r\nRRULE:FREQ=YEARLY\r\n"),
                   {"VEVENT UID:b DTSTART;VALUE=DATE:19800412 SUMMARY:Ann's birthday "
                    "DTEND;VALUE=DATE:19800413 RRULE:FREQ=YEARLY"},
                   1, 0},
        SeriesCase{"three_days_all_day",
                   ExchangeTest::Event("t", ";VALUE=DATE:20261223", "Trip",
                                       "DTEND;VALUE=DATE:20261226\r\n"),
                   {"VEVENT UID:t DTSTART;VALUE=DATE:20261223 SUMMARY:Trip DTEND;VALUE=DATE:20261226"},
                   0, 1},
        SeriesCase{"rule_and_added_days",
                   ExchangeTest::Event("r", ":20261201T070000", "Run",
                                       "RRULE:FREQ=DAILY;COUNT=3\r\nRDATE:20261210T070000\r\n"),
                   {"VEVENT UID:r DTSTART:20261201T070000 SUMMARY:Run RRULE:FREQ=DAILY;COUNT=3 "
                    "RDATE:20261210T070000"},
                   1, 0},
        // A zone the file does not hold goes out as libical knows it, under
        // the name the series uses; two series of one zone bring it once.
        SeriesCase{"zone_libical_knows_used_twice",
                   ExchangeTest::Event("l1", ";TZID=Europe/Lisbon:20261201T090000", "Call",
                                       "RRULE:FREQ=DAILY\r\n") +
                       ExchangeTest::Event("l2", ";TZID=Europe/Lisbon:20261202T090000", "Visit",
                                           "RRULE:FREQ=WEEKLY\r\n"),
                   {"VTIMEZONE TZID:Europe/Lisbon X-LIC-LOCATION:Europe/Lisbon",
                    "VEVENT UID:l1 DTSTART;TZID=Europe/Lisbon:20261201T090000 SUMMARY:Call "
                    "RRULE:FREQ=DAILY",
                    "VEVENT UID:l2 DTSTART;TZID=Europe/Lisbon:20261202T090000 SUMMARY:Visit "
                    "RRULE:FREQ=WEEKLY"},
                   2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares an export made before EVENTS.ICS exists with one made after, so the first Export must
// run before WriteEvents.
TEST_F(ExportEventsTest, TheMonthNotesAndDaysGoOutByteForByteAsWithoutTheEventsFile) {
  WriteData();
  // DTSTAMP lines are dropped because two exports may fall in different seconds.
  const auto withoutStamps = [](std::string text) {
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find("\r\n", at);
      // The line keeps its line end: for "VERSION:2.0" at 0 the end is 11, so 13 characters are
      // taken and the next line starts at 13. If no line end is left, the rest of the text is the
      // last line.
      const std::string line = text.substr(at, end == std::string::npos ? end : end - at + 2);
      if (!line.starts_with("DTSTAMP:")) kept += line;
      at = end == std::string::npos ? text.size() : end + 2;
    }
    return kept;
  };
  const std::string before = withoutStamps(Export({}));
  WriteEvents(kHarbourZone + Event("w", ";TZID=Office/Harbour:20261201T090000", "Team",
                                   "RRULE:FREQ=WEEKLY\r\n"));
  exchange::ExportResult result;
  const std::string after = withoutStamps(Export({}, &result));
  EXPECT_EQ(result.notes, 4);
  EXPECT_EQ(result.days, 2);
  EXPECT_EQ(result.repeatingNotes, 1);
  // The zone and the series come after the calendar's own lines, before the notes.
  const std::size_t head = before.find("BEGIN:VEVENT");
  // Must stop the test on failure, since substr would throw if given npos below.
  ASSERT_NE(head, std::string::npos);
  EXPECT_EQ(after.substr(0, head), before.substr(0, head));
  EXPECT_TRUE(after.ends_with(before.substr(head))) << after;
  // Together with the two checks above, this means that the new components were inserted at one
  // place and nothing around them changed.
  EXPECT_EQ(after.find("BEGIN:VTIMEZONE"), head);
}

// Which series a period takes: those the schedule shows on one of its days.
struct EventsPeriodCase {
  const char* name;
  Period period;
  // In the order of the export, which here is the order of the events file and not of the dates.
  std::vector<std::string> uids;
};

class ExportEventsPeriodTest : public ExportEventsTest,
                               public ::testing::WithParamInterface<EventsPeriodCase> {};

// The period decides whether a series goes out, and one shown day is enough. A moved day counts
// where it was moved to, not where the rule had put it.
TEST_P(ExportEventsPeriodTest, ASeriesGoesWhenItShowsOnADayOfThePeriod) {
  WriteEvents(
      // Tuesdays 1, 8 and 22 December 2026; the 15th taken out.
      Event("w", ":20261201T090000", "Team",
            "RRULE:FREQ=WEEKLY;UNTIL=20261222T235959\r\nEXDATE:20261215T090000\r\n") +
      Event("b", ";VALUE=DATE:19800412", "Birthday",
            "DTEND;VALUE=DATE:19800413\r\nRRULE:FREQ=YEARLY\r\n") +
      // 23, 24 and 25 December.
      Event("t", ";VALUE=DATE:20261223", "Trip", "DTEND;VALUE=DATE:20261226\r\n") +
      // 5 January 2027, and the 12th moved to the 20th.
      Event("m", ":20270105T090000", "Dentist", "RRULE:FREQ=WEEKLY;COUNT=2\r\n") +
      Event("m", ":20270120T090000", "Dentist", "RECURRENCE-ID:20270112T090000\r\n"));
  ExportOptions options;
  options.period = GetParam().period;
  exchange::ExportResult result;
  const std::string text = Export(options, &result);
  EXPECT_EQ(UidsOf(text), GetParam().uids);
  // The two counts add up to the UIDs because the trip counts as an all-day note and the other
  // three as repeating; the two events of "m" count once.
  EXPECT_EQ(result.repeatingNotes + result.allDayNotes, static_cast<int>(GetParam().uids.size()));
}

// From 12 March to 12 April 2031 is 20 days in March and 12 in April, 32 in all, so the birthday
// lies on the first day of the second stretch and would be missed if the search ended after one.
// "long_before_any" stops at 11 April 1980, the day before the first birthday.
INSTANTIATE_TEST_SUITE_P(
    Periods, ExportEventsPeriodTest,
    ::testing::Values(
        EventsPeriodCase{"a_day_of_the_rule", {{2026, 12, 8}, {2026, 12, 8}}, {"w"}},
        EventsPeriodCase{"a_day_between", {{2026, 12, 9}, {2026, 12, 14}}, {}},
        EventsPeriodCase{"the_day_taken_out", {{2026, 12, 15}, {2026, 12, 15}}, {}},
        EventsPeriodCase{"after_the_rule_ends", {{2026, 12, 23}, {2026, 12, 31}}, {"t"}},
        EventsPeriodCase{"last_day_of_the_trip", {{2026, 12, 25}, {2026, 12, 25}}, {"t"}},
        EventsPeriodCase{"day_after_the_trip", {{2026, 12, 26}, {2026, 12, 26}}, {}},
        EventsPeriodCase{"the_birthday_years_on", {{2031, 4, 12}, {2031, 4, 12}}, {"b"}},
        EventsPeriodCase{"the_birthday_centuries_on", {{2500, 4, 12}, {2500, 4, 12}}, {"b"}},
        EventsPeriodCase{"the_day_after_the_birthday", {{2031, 4, 13}, {2031, 4, 13}}, {}},
        // The period is looked at a stretch at a time: its 32nd day begins the second.
        EventsPeriodCase{"the_day_after_the_first_stretch", {{2031, 3, 12}, {2031, 4, 12}}, {"b"}},
        EventsPeriodCase{"the_day_moved_to", {{2027, 1, 20}, {2027, 1, 20}}, {"m"}},
        EventsPeriodCase{"the_day_moved_from", {{2027, 1, 12}, {2027, 1, 12}}, {}},
        EventsPeriodCase{"a_year", {{2026, 1, 1}, {2026, 12, 31}}, {"w", "b", "t"}},
        EventsPeriodCase{"long_before_any", {{1000, 1, 1}, {1980, 4, 11}}, {}},
        EventsPeriodCase{"every_year_there_is", {{1000, 1, 1}, {9999, 12, 31}},
                         {"w", "b", "t", "m"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The events file holds what other programs leave there too.
TEST_F(ExportEventsTest, ASeriesNamingADayOtherCalendarsLackIsLeftOutAndCounted) {
  // A single impossible date leaves out the whole series, wherever it stands: in the start, in
  // UNTIL or in an EXDATE. 2100, like 1900, has no 29 February. The series from 28 February 1900
  // shows that the year itself is no reason to leave one out.
  WriteEvents(Event("leap", ";VALUE=DATE:19000229", "Leap", "RRULE:FREQ=YEARLY\r\n") +
              Event("until", ":20960301T090000", "Until", "RRULE:FREQ=DAILY;UNTIL=21000229T090000\r\n") +
              Event("out", ":18990101T090000", "Out",
                    "RRULE:FREQ=WEEKLY\r\nEXDATE:19000229T090000\r\n") +
              Event("ok", ";VALUE=DATE:19000228", "Fine", "RRULE:FREQ=YEARLY\r\n"));
  WriteMonth(1900, 2, "299:00 AM Leap day\n");
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(UidsOf(text), std::vector<std::string>{"ok"});
  EXPECT_EQ(result.repeatingNotes, 1);
  // Three series and the note from the month file share this count.
  EXPECT_EQ(result.datesLeftOut, 4);
}

TEST_F(ExportEventsTest, WhatAnotherProgramLeftGoesOutSound) {
  // No DTSTAMP, a summary that is no UTF-8, a timed note that does not repeat.
  WriteEvents("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20261217T090000\r\nSUMMARY:Caf\xE9\r\nEND:VEVENT\r\n");
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  // In the events file a lone E9 is not taken for Windows-1252 as it is in a month file; it is
  // replaced by U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(Written(text), std::vector<std::string>{"VEVENT UID:x DTSTART:20261217T090000 "
                                                    "SUMMARY:Caf\xEF\xBF\xBD"});
  // RFC 5545 requires a DTSTAMP in an event, so the export supplies the one the file lacks.
  // Written skips that property, hence the search in the raw text.
  EXPECT_NE(text.find("DTSTAMP:"), std::string::npos);
  // A timed event that does not repeat counts as a plain note, although it comes from the events
  // file.
  EXPECT_EQ(result.notes, 1);
}

struct DamagedEventsCase {
  const char* name;
  std::string bytes;
};

class ExportDamagedEventsTest : public ExportEventsTest,
                                public ::testing::WithParamInterface<DamagedEventsCase> {};

// The month and day files are sound here, so the damaged events file alone must stop the whole
// export.
TEST_P(ExportDamagedEventsTest, FailsTheExportNamingTheFileAndWritesNothing) {
  WriteData();
  if (GetParam().bytes.empty()) {
    std::filesystem::create_directories(InData("EVENTS.ICS"));  // a directory in its place
  } else {
    WriteFile(InData("EVENTS.ICS"), GetParam().bytes);
  }
  const exchange::ExportResult result = exchange::ExportCalendar(Data(), {}, Path("out.ics"));
  EXPECT_FALSE(result.ok);
  // The message must give the path of the file, not just its name.
  EXPECT_NE(result.error.find(InData("EVENTS.ICS")), std::string::npos) << result.error;
  EXPECT_FALSE(std::filesystem::exists(Path("out.ics")));
  EXPECT_TRUE(exchange::ExportSummaryText(result, Path("out.ics")).ends_with("Nothing was exported."));
}

// "cut_short" lacks its END lines. The length 18 is the 15 characters of "BEGIN:VCALENDAR" and
// three control bytes; without it the string would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportDamagedEventsTest,
    ::testing::Values(DamagedEventsCase{"cut_short", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\n"},
                      DamagedEventsCase{"binary", std::string("BEGIN:VCALENDAR\0\1\2", 18)},
                      DamagedEventsCase{"no_calendar", "Shopping list\r\n"},
                      DamagedEventsCase{"a_directory", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SummaryCase {
  const char* name;
  int notes;
  int repeating;
  int allDay;
  int days;
  const char* text;
};

// Needs no data directory, since the summary is made from the result alone.
class ExportSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ExportSummaryTest, SaysWhatWentOutInPlainWords) {
  // The fields not set below keep their defaults, and with those the summary must be the plain
  // sentence of a successful export.
  exchange::ExportResult result;
  result.notes = GetParam().notes;
  result.repeatingNotes = GetParam().repeating;
  result.allDayNotes = GetParam().allDay;
  result.days = GetParam().days;
  EXPECT_EQ(exchange::ExportSummaryText(result, "out.ics"), GetParam().text);
}

// Repeating and all-day notes are named just when there are some, while notes and diary days are
// named even at 0. Without the two extra kinds the plural stays even for one, "1 notes"; with
// either of them present, a count of 1 takes the singular.
INSTANTIATE_TEST_SUITE_P(
    Counts, ExportSummaryTest,
    ::testing::Values(
        SummaryCase{"no_repeats_as_ever", 1, 0, 0, 1, "Exported 1 notes and 1 diary days to out.ics."},
        SummaryCase{"one_repeat", 1, 1, 0, 0,
                    "Exported 1 note, 1 repeating note and 0 diary days to out.ics."},
        SummaryCase{"all_day_only", 3, 0, 2, 2,
                    "Exported 3 notes, 2 all-day notes and 2 diary days to out.ics."},
        SummaryCase{"both", 0, 2, 1, 1,
                    "Exported 0 notes, 2 repeating notes, 1 all-day note and 1 diary day to out.ics."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
