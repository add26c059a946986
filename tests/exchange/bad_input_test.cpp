// Bad files: each is refused whole or has its bad parts skipped, with a
// reason, never a crash, and nothing is written from a refused file.
#include <filesystem>
#include <random>

#include "exchange/import_limits.h"
#include "notes/events_limits.h"
#include "storage/fault_seam.h"
#include "tests/exchange/exchange_test_support.h"

using exchange::ImportOptions;
using exchange::ImportSummary;

namespace {

class BadInputTest : public ExchangeTest {
 protected:
  bool DataWritten() const { return std::filesystem::exists(Data()); }
};

std::string RandomBytes(std::size_t size, bool withZeros) {
  std::mt19937 random(16);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() % 256);
    if (!withZeros && c == '\0') c = '\x80';
  }
  return bytes;
}

struct RefusedCase {
  const char* name;
  // Made when the case runs: each test of the program runs in a process of
  // its own, which would otherwise build every large file first.
  std::string (*text)();
  const char* why;  // a part of the message
};

class RefusedTest : public BadInputTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, TheFileIsRefusedWithAReasonAndNothingIsWritten) {
  const ImportSummary summary = exchange::ImportCalendarText(Data(), GetParam().text(), {});
  EXPECT_FALSE(summary.ok);
  EXPECT_NE(summary.error.find(GetParam().why), std::string::npos) << summary.error;
  EXPECT_EQ(summary.notesAdded, 0);
  EXPECT_FALSE(DataWritten());
}

std::string Truncated() {
  const std::string whole = ExchangeTest::Calendar(
      ExchangeTest::Event("a", ":20261217T093000", "Dentist") +
      ExchangeTest::Event("b", ":20261218T093000", "Haircut"));
  return whole.substr(0, whole.find("Haircut"));
}

std::string MillionEvents() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
  const std::string event =
      "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20261217T093000\r\nSUMMARY:x\r\nEND:VEVENT\r\n";
  text.reserve(text.size() + event.size() * 1'000'000 + 20);
  for (int i = 0; i < 1'000'000; ++i) text += event;
  return text + "END:VCALENDAR\r\n";
}

// Daily journal entries without end, each with 1,097 days in the default
// period: a diary day each.
std::string TooManyOccurrences() {
  std::string entries;
  for (int i = 0; i < exchange::kMaxOccurrences / 1097 + 1; ++i) {
    entries += "BEGIN:VJOURNAL\r\nUID:d" + std::to_string(i) +
               "\r\nDTSTART;VALUE=DATE:20200101\r\nRRULE:FREQ=DAILY\r\nDESCRIPTION:Daily " +
               std::to_string(i) + "\r\nEND:VJOURNAL\r\n";
  }
  return ExchangeTest::Calendar(entries);
}

// All-day events, one more than the events file holds with its calendar.
std::string TooManyForTheEventsFile() {
  std::string events;
  for (int i = 0; i < notes::kMaxEventsComponents; ++i) {
    events += ExchangeTest::Event("h" + std::to_string(i), ";VALUE=DATE:20261224", "Holiday");
  }
  return ExchangeTest::Calendar(events);
}

// Counted rules begun long before the period: each is walked from its start
// and stops at its own limit, all of them together pass the file's.
std::string TooManySteps() {
  std::string events;
  for (int i = 0; i <= exchange::kMaxTotalRuleSteps / exchange::kMaxRuleSteps; ++i) {
    events += ExchangeTest::Event("s" + std::to_string(i), ":20000101T000000", "Hourly",
                                  "RRULE:FREQ=HOURLY;COUNT=1000000\r\n");
  }
  return ExchangeTest::Calendar(events);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTest,
    ::testing::Values(
        RefusedCase{"empty", [] { return std::string(); }, "no iCalendar file"},
        RefusedCase{"binary_with_zero_bytes", [] { return RandomBytes(4096, true); }, "binary data"},
        RefusedCase{"binary_without_zero_bytes", [] { return RandomBytes(4096, false); },
                    "no iCalendar file"},
        RefusedCase{"text_of_another_kind",
                    [] { return std::string("Dear diary,\r\ntoday nothing.\r\n"); },
                    "no iCalendar file"},
        RefusedCase{"truncated", Truncated, "cut short"},
        RefusedCase{"a_million_events", MillionEvents, "more than 100000 entries"},
        RefusedCase{"too_many_occurrences", TooManyOccurrences, "more than 100000 events"},
        RefusedCase{"too_many_for_the_events_file", TooManyForTheEventsFile,
                    "would pass the 20000 entries"},
        RefusedCase{"too_many_rule_steps", TooManySteps, "steps to expand"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, AFileOver100MBIsRefusedBeforeItIsRead) {
  const std::string path = Path("huge.ics");
  WriteFile(path, Calendar(Event("a", ":20261217T093000", "Dentist")));
  std::filesystem::resize_file(path, exchange::kMaxFileBytes + 1);  // sparse: costs no disk
  const ImportSummary summary = exchange::ImportCalendar(Data(), path, {});
  EXPECT_FALSE(summary.ok);
  EXPECT_NE(summary.error.find("larger than 100 MB"), std::string::npos) << summary.error;
  EXPECT_FALSE(DataWritten());
}

TEST_F(BadInputTest, AMissingFileIsToldByName) {
  const ImportSummary summary = exchange::ImportCalendar(Data(), Path("none.ics"), {});
  EXPECT_FALSE(summary.ok);
  EXPECT_NE(summary.error.find("none.ics"), std::string::npos) << summary.error;
}

struct SkippedCase {
  const char* name;
  std::string events;
  const char* reason;
};

class SkippedTest : public BadInputTest, public ::testing::WithParamInterface<SkippedCase> {};

// The bad event is skipped and counted; the good one beside it is filed.
TEST_P(SkippedTest, TheEventIsSkippedWithItsReason) {
  const ImportSummary summary =
      Import(GetParam().events + Event("good", ":20261217T093000", "Dentist"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 1);
  ASSERT_EQ(summary.SkippedCount(), 1) << exchange::ImportSummaryText(summary);
  EXPECT_EQ(summary.skipped[0].reason, GetParam().reason);
  EXPECT_EQ(Month(2026, 12), "179:30 AM Dentist\n");
}

INSTANTIATE_TEST_SUITE_P(
    Events, SkippedTest,
    ::testing::Values(
        SkippedCase{"year_999", ExchangeTest::Event("a", ":09991231T100000", "Old"),
                    exchange::skip::kOutsideYears},
        SkippedCase{"year_10000", ExchangeTest::Event("a", ":100000101T100000", "Far"),
                    exchange::skip::kNoStart},
        SkippedCase{"no_start", "BEGIN:VEVENT\r\nUID:n\r\nSUMMARY:Nothing\r\nEND:VEVENT\r\n",
                    exchange::skip::kNoStart},
        SkippedCase{"garbled_start", ExchangeTest::Event("a", ":2026-12-17 nine", "Garbled"),
                    exchange::skip::kNoStart},
        // libical reads this as hour 93.
        SkippedCase{"hour_out_of_range", ExchangeTest::Event("a", ":20261217T 93000", "Garbled"),
                    exchange::skip::kNoStart},
        SkippedCase{"no_summary", ExchangeTest::Event("a", ":20261217T100000", ""),
                    exchange::skip::kNoText},
        SkippedCase{"cancelled",
                    ExchangeTest::Event("a", ":20261217T100000", "Off", "STATUS:CANCELLED\r\n"),
                    exchange::skip::kCancelled},
        SkippedCase{"every_second_without_end",
                    ExchangeTest::Event("a", ":20261217T100000", "Tick", "RRULE:FREQ=SECONDLY\r\n"),
                    exchange::skip::kRepeatsTooOften}),
    [](const auto& info) { return std::string(info.param.name); });

// A rule begun long ago is walked only from the period on, and taken as one.
TEST_F(BadInputTest, ADailyRuleWithoutEndIsOneRepeatingNote) {
  ImportOptions options;
  options.period = calendar::Period{{2026, 12, 1}, {2026, 12, 31}};
  const ImportSummary summary =
      Import(Event("a", ":19950101T080000", "Daily", "RRULE:FREQ=DAILY\r\n"), options);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 0);
  EXPECT_EQ(summary.repeatsAdded, 1);
  EXPECT_EQ(Listed({2026, 12, 1}, {2026, 12, 31}).size(), 31u);
  EXPECT_EQ(Month(2026, 12), "");
}

// A rule that repeats more often than the events file lists (every quarter
// of an hour) is skipped alone, with its reason; one that often is taken.
TEST_F(BadInputTest, ARuleRepeatingMoreOftenThanTheEventsFileListsIsSkipped) {
  const ImportSummary summary =
      Import(Event("a", ":20261217T100000", "Ten minutes", "RRULE:FREQ=MINUTELY;INTERVAL=10\r\n") +
             Event("b", ":20261217T100000", "Quarter", "RRULE:FREQ=MINUTELY;INTERVAL=15;COUNT=8\r\n"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.repeatsAdded, 1);
  ASSERT_EQ(summary.SkippedCount(), 1);
  EXPECT_EQ(summary.skipped[0].reason, exchange::skip::kRepeatsTooOften);
  EXPECT_EQ(summary.firstSkipped[0], "\"Ten minutes\" on 2026-12-17: it repeats too often to be expanded");
  EXPECT_EQ(EventsFile().find("Ten minutes"), std::string::npos);
}

// Two rules that each take more steps than one rule may (every quarter of
// an hour, counted from long ago), beside an ordinary event: each is skipped
// alone at its own limit, which together stay far below the file's.
TEST_F(BadInputTest, RulesPastTheirOwnStepLimitAreSkippedAndTheRestImported) {
  const std::string quarterly = "RRULE:FREQ=MINUTELY;INTERVAL=15;COUNT=1000000\r\n";
  const ImportSummary summary = Import(Event("q1", ":20000101T000000", "Quarter one", quarterly) +
                                       Event("q2", ":20000101T000000", "Quarter two", quarterly) +
                                       Event("one", ":20261217T093000", "Dentist"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.SkippedCount(), 2);
  for (const auto& skipped : summary.skipped)
    EXPECT_EQ(skipped.reason, exchange::skip::kRepeatsTooOften);
  EXPECT_EQ(summary.notesAdded, 1);
  EXPECT_EQ(Month(2026, 12), "179:30 AM Dentist\n");
}

// The events file is there but cannot be read: nothing of the import is
// filed (the notes of the months neither), and the file is left as it is.
TEST_F(BadInputTest, AnUnreadableEventsFileIsNeverWrittenOverAndNothingIsFiled) {
  const std::string damaged = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:cut";
  WriteFile(InData("EVENTS.ICS"), damaged);
  const auto before = FilesUnder(root_.string());
  const ImportSummary summary =
      Import(Event("a", ":20261217T093000", "Dentist") +
             Event("b", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY\r\n") +
             Journal("j", "20261217", "A day"));
  EXPECT_FALSE(summary.ok);
  EXPECT_NE(summary.error.find(InData("EVENTS.ICS")), std::string::npos) << summary.error;
  EXPECT_NE(summary.error.find("nothing was imported"), std::string::npos) << summary.error;
  EXPECT_EQ(summary.notesAdded + summary.repeatsAdded + summary.daysAdded, 0);
  EXPECT_EQ(FilesUnder(root_.string()), before);
  EXPECT_EQ(ReadFile(InData("EVENTS.ICS")), damaged);

  // A file with no repeating or all-day events does not need it.
  const ImportSummary plain = Import(Event("a", ":20261217T093000", "Dentist"));
  ASSERT_TRUE(plain.ok) << plain.error;
  EXPECT_EQ(plain.notesAdded, 1);
  EXPECT_EQ(ReadFile(InData("EVENTS.ICS")), damaged);
}

// A save of the events file that fails stops the import before anything else is saved.
TEST_F(BadInputTest, AFailedSaveOfTheEventsFileFilesNothing) {
  storage::SetFileFaultHook([](storage::FileOp op) { return op == storage::FileOp::Rename ? EIO : 0; });
  const ImportSummary summary = Import(Event("a", ":20261217T093000", "Dentist") +
                                       Event("b", ";VALUE=DATE:20261224", "Holiday"));
  storage::SetFileFaultHook(nullptr);
  EXPECT_FALSE(summary.ok);
  EXPECT_NE(summary.error.find("EVENTS.ICS"), std::string::npos) << summary.error;
  EXPECT_EQ(summary.notesAdded + summary.allDayAdded, 0);
  EXPECT_EQ(Month(2026, 12), "");
  EXPECT_FALSE(std::filesystem::exists(InData("EVENTS.ICS")));
  EXPECT_FALSE(std::filesystem::exists(InData("IMPORTED.UID")));
  // Once the cause is gone, the same file imports whole.
  const ImportSummary again = Import(Event("a", ":20261217T093000", "Dentist") +
                                     Event("b", ";VALUE=DATE:20261224", "Holiday"));
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.notesAdded + again.allDayAdded, 2);
}

// The events file is saved first; a month that cannot be saved then stops
// the import, and the message counts what was saved before.
TEST_F(BadInputTest, AFailedMonthSaveAfterTheEventsFileSaysWhatWasSaved) {
  int renames = 0;
  storage::SetFileFaultHook([&renames](storage::FileOp op) {
    return op == storage::FileOp::Rename && ++renames == 2 ? EIO : 0;
  });
  const std::string file = Event("a", ":20261217T093000", "Dentist") +
                           Event("b", ";VALUE=DATE:20261224", "Holiday");
  const ImportSummary summary = Import(file);
  storage::SetFileFaultHook(nullptr);
  EXPECT_FALSE(summary.ok);
  EXPECT_NE(summary.error.find("Saved before the stop: 0 notes, 1 repeating or all-day note, 0 diary days"),
            std::string::npos)
      << summary.error;
  EXPECT_EQ(summary.allDayAdded, 1);
  EXPECT_NE(EventsFile().find("SUMMARY:Holiday"), std::string::npos);
  EXPECT_EQ(Month(2026, 12), "");
  // Once the cause is gone, only the rest is added.
  const ImportSummary again = Import(file);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.notesAdded, 1);
  EXPECT_EQ(again.allDayAdded, 0);
  EXPECT_EQ(again.alreadyThere, 1);
}

}  // namespace
