#include <gtest/gtest.h>

#include <string>

#include "exchange/import_summary.h"
#include "exchange_test_support.h"

namespace {

class ImportCountsTest : public ExchangeTest {};

// Into an empty data directory nothing was imported before: what the file
// gives twice is said to be given twice.
TEST_F(ImportCountsTest, AFirstImportFindsNothingAlreadyThere) {
  const std::string components =
      // The same note under two UIDs, at the same hour.
      Event("a@server", ":20261218T090000", "Dentist") +
      Event("b@server", ":20261218T090000", "Dentist") +
      // The same journal text twice on one day.
      Journal("j1@server", "20261218", "Walked") + Journal("j2@server", "20261218", "Walked") +
      // Two repeats alike, without UIDs.
      "BEGIN:VEVENT\r\nDTSTART:20261203T140000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART:20261203T140000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n";
  const exchange::ImportSummary summary = Import(components);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.alreadyThere, 0);
  EXPECT_EQ(summary.repeatedInFile, 3);
  EXPECT_EQ(exchange::ImportSummaryText(summary).find("already there"), std::string::npos);
}

TEST_F(ImportCountsTest, TasksAreCountedAsNotImported) {
  const std::string todo = "BEGIN:VTODO\r\nUID:t@server\r\nSUMMARY:Buy milk\r\nEND:VTODO\r\n";
  const exchange::ImportSummary summary =
      Import(todo + Event("a@server", ":20261218T090000", "Dentist") +
             "BEGIN:VTODO\r\nUID:u@server\r\nSUMMARY:Call\r\nEND:VTODO\r\n");
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.tasks, 2);
  EXPECT_NE(exchange::ImportSummaryText(summary).find("\nnot imported: 2 tasks\n"), std::string::npos);
}

}  // namespace
