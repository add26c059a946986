// The export: what each note and day becomes, the period, stable UIDs, and
// the files it cannot read.
#include <filesystem>

#include "exchange/export_calendar.h"
#include "tests/exchange/exchange_test_support.h"

using calendar::Date;
using exchange::ExportOptions;
using exchange::Period;

namespace {

class ExportTest : public ExchangeTest {
 protected:
  // Notes in November and December 2026 and January 2027, and two diary days.
  void WriteData() const {
    WriteMonth(2026, 11, "309:00 AM Late November\n");
    WriteMonth(2026, 12,
               "179:30 AM Dentist\n"
               "1710:05 PM Call, then sleep\n"
               "1711:00 AM\n");  // a bare time: no note
    WriteMonth(2027, 1, "0112:00 AM New year\n");
    WriteFile(InData("20261217.DIA"), "Line one\r\nLine two, with a comma");
    WriteFile(InData("20270102.DIA"), "January");
  }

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
  options.minuteStep = 30;
  exchange::ExportResult result;
  const std::string text = Export(options, &result);
  EXPECT_EQ(result.notes, 4);
  EXPECT_EQ(result.days, 2);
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
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:20261217\r\n"), std::string::npos);
  EXPECT_NE(text.find("SUMMARY:Call\\, then sleep\r\n"), std::string::npos);
  EXPECT_NE(text.find("DESCRIPTION:Line one\\nLine two\\, with a comma\r\n"), std::string::npos);
  EXPECT_NE(text.find("VERSION:2.0"), std::string::npos);
  EXPECT_NE(text.find("PRODID:"), std::string::npos);
}

struct PeriodCase {
  const char* name;
  Period period;
  int notes;
  int days;
};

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

INSTANTIATE_TEST_SUITE_P(
    Periods, ExportPeriodTest,
    ::testing::Values(PeriodCase{"one_day", {{2026, 12, 17}, {2026, 12, 17}}, 2, 1},
                      PeriodCase{"december", {{2026, 12, 1}, {2026, 12, 31}}, 2, 1},
                      PeriodCase{"edges", {{2026, 11, 30}, {2027, 1, 1}}, 4, 1},
                      PeriodCase{"from_january", {{2027, 1, 1}, {9999, 12, 31}}, 1, 1},
                      PeriodCase{"none_there", {{1995, 1, 1}, {1995, 12, 31}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, UidsStayTheSameOnEveryExportAndInEveryDataDirectory) {
  WriteData();
  const std::vector<std::string> first = Uids(Export({}));
  EXPECT_EQ(first, Uids(Export({})));
  EXPECT_EQ(first[1], "20261217T093000-note@vespria");
  EXPECT_EQ(first[3], "20261217-diary@vespria");
  // The same notes elsewhere: the same UIDs.
  std::filesystem::rename(Data(), Path("elsewhere"));
  std::string text;
  ASSERT_TRUE(exchange::BuildCalendarText(Path("elsewhere"), {}, text).ok);
  EXPECT_EQ(Uids(text), first);
}

TEST_F(ExportTest, TextsGoOutAsUtf8FromEitherEncoding) {
  // A month or day file of UTF-8 begins with EF BB BF; any other holds Windows-1252.
  WriteMonth(2026, 12, "\xEF\xBB\xBF" "179:30 AM Spotkanie \xC5\x81\xC3\xB3" "d\xC5\xBA\n");
  WriteMonth(2027, 1, "0510:00 AM Caf\xE9\n");
  WriteFile(InData("20261218.DIA"), "\xEF\xBB\xBF\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80");
  WriteFile(InData("20261219.DIA"), "caf\xE9 \x80");
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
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
  std::string bytes;
  std::vector<std::string> components;
};

class ExportDayFileTest : public ExportTest, public ::testing::WithParamInterface<DayFileCase> {};

TEST_P(ExportDayFileTest, ADayWithoutTextIsNoEntry) {
  WriteFile(InData("20261218.DIA"), GetParam().bytes);
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(Components(text), GetParam().components);
  EXPECT_EQ(result.days, static_cast<int>(GetParam().components.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExportDayFileTest,
    ::testing::Values(DayFileCase{"empty", "", {}},
                      DayFileCase{"utf8_mark_only", "\xEF\xBB\xBF", {}},
                      DayFileCase{"zero_byte_first", std::string("\0text", 5), {}},
                      DayFileCase{"utf8_mark_then_zero_byte", std::string("\xEF\xBB\xBF\0text", 8), {}},
                      DayFileCase{"one_letter", "x", {"VJOURNAL 20261218 x"}},
                      DayFileCase{"utf8_one_letter", "\xEF\xBB\xBFx", {"VJOURNAL 20261218 x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, ADayLongerThanTheDiaryShowsGoesOutAsShownAndIsCounted) {
  WriteFile(InData("20261218.DIA"), std::string(64100, 'x'));
  exchange::ExportResult result;
  const std::string text = Export({}, &result);
  EXPECT_EQ(Components(text), (std::vector<std::string>{"VJOURNAL 20261218 " + std::string(63999, 'x')}));
  EXPECT_EQ(result.shortenedDays, 1);
  EXPECT_NE(exchange::ExportSummaryText(result, "out.ics").find("first 63,999 bytes"), std::string::npos);
}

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
  std::filesystem::remove(InData("MN202612.MDB"));
  std::filesystem::create_directories(InData("MN202612.MDB"));  // a directory in its place
  const exchange::ExportResult result = exchange::ExportCalendar(Data(), {}, Path("out.ics"));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("MN202612.MDB"), std::string::npos) << result.error;
  EXPECT_FALSE(std::filesystem::exists(Path("out.ics")));
}

TEST_F(ExportTest, AnEmptyDataDirectoryGivesAnEmptyCalendar) {
  const exchange::ExportResult result = exchange::ExportCalendar(Data(), {}, Path("out.ics"));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.notes + result.days, 0);
  EXPECT_TRUE(Components(ReadFile(Path("out.ics"))).empty());
  EXPECT_NE(ReadFile(Path("out.ics")).find("BEGIN:VCALENDAR"), std::string::npos);
}

}  // namespace
