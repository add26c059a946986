#include <gtest/gtest.h>

#include <string>

#include "exchange/import_summary.h"
#include "exchange_test_support.h"

namespace {

struct UnreadCase {
  const char* name;
  const char* rule;
};

class UnreadRuleTest : public ExchangeTest, public ::testing::WithParamInterface<UnreadCase> {};

// libical drops a rule it cannot read: the event is filed on its first day
// and the summary says the rule was not understood.
TEST_P(UnreadRuleTest, TheFirstDayIsFiledAndTheSummarySaysSo) {
  const exchange::ImportSummary summary = Import(Event(
      "standup@server", ":20261203T140000", "Standup", std::string("RRULE:") + GetParam().rule + "\r\n"));
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 1);
  EXPECT_EQ(summary.rulesNotRead, 1);
  const std::string text = exchange::ImportSummaryText(summary);
  EXPECT_NE(text.find("1 repeat rule could not be read: its event is filed without it, on the "
                      "first day only\n  \"Standup\" on 2026-12-03: RRULE:"),
            std::string::npos)
      << text;
  EXPECT_NE(Month(2026, 12).find("Standup"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UnreadRuleTest,
    ::testing::Values(UnreadCase{"freq_twice", "FREQ=DAILY;FREQ=WEEKLY;COUNT=3"},
                      UnreadCase{"misspelt_until", "FREQ=DAILY;UNTL=20261231"},
                      UnreadCase{"negative_count_beside_until",
                                 "FREQ=DAILY;COUNT=-1;UNTIL=20261231T000000Z"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
