// Bad files: each is refused whole or has its bad parts skipped, with a
// reason, never a crash, and nothing is written from a refused file.
#include <filesystem>
#include <random>

#include "exchange/import_limits.h"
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
  std::string text;
  const char* why;  // a part of the message
};

class RefusedTest : public BadInputTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, TheFileIsRefusedWithAReasonAndNothingIsWritten) {
  const ImportSummary summary = exchange::ImportCalendarText(Data(), GetParam().text, {});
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

// Daily events without end, each with 1,097 days in the default period.
std::string TooManyOccurrences() {
  std::string events;
  for (int i = 0; i < exchange::kMaxOccurrences / 1097 + 1; ++i) {
    events += ExchangeTest::Event("d" + std::to_string(i), ":20200101T0" + std::to_string(i % 10) + "0000",
                                  "Daily", "RRULE:FREQ=DAILY\r\n");
  }
  return ExchangeTest::Calendar(events);
}

// Rules that step every second: each stops at its own limit, all of them
// together pass the file's.
std::string TooManySteps() {
  std::string events;
  for (int i = 0; i <= exchange::kMaxTotalRuleSteps / exchange::kMaxRuleSteps; ++i) {
    events += ExchangeTest::Event("s" + std::to_string(i), ":20261217T093000", "Every second",
                                  "RRULE:FREQ=SECONDLY\r\n");
  }
  return ExchangeTest::Calendar(events);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTest,
    ::testing::Values(
        RefusedCase{"empty", "", "no iCalendar file"},
        RefusedCase{"binary_with_zero_bytes", RandomBytes(4096, true), "binary data"},
        RefusedCase{"binary_without_zero_bytes", RandomBytes(4096, false), "no iCalendar file"},
        RefusedCase{"text_of_another_kind", "Dear diary,\r\ntoday nothing.\r\n", "no iCalendar file"},
        RefusedCase{"truncated", Truncated(), "cut short"},
        RefusedCase{"a_million_events", MillionEvents(), "more than 100000 entries"},
        RefusedCase{"too_many_occurrences", TooManyOccurrences(), "more than 100000 events"},
        RefusedCase{"too_many_rule_steps", TooManySteps(), "steps to expand"}),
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

TEST_F(BadInputTest, ADailyRuleWithoutEndIsExpandedOnlyWithinThePeriod) {
  ImportOptions options;
  options.period = exchange::Period{{2026, 12, 1}, {2026, 12, 31}};
  const ImportSummary summary =
      Import(Event("a", ":19950101T080000", "Daily", "RRULE:FREQ=DAILY\r\n"), options);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 31);
  EXPECT_EQ(Month(2026, 11), "");
  EXPECT_EQ(Month(2027, 1), "");
}

}  // namespace
