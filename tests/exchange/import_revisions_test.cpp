/*
 * Checks that one event given in two revisions under one UID ends up as the newer one. Revision()
 * builds the two versions of a weekly series, which are imported together in both orders and then
 * one after the other in both orders. A one-off event is told apart by its time stamps instead.
 * The tests read the import's counts, then the month or events file, so a right count with a wrong
 * file still fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/import_summary.h"
#include "exchange_test_support.h"

namespace {

// A series as a server exports it after an edit: the old and the new
// revision under one UID, neither with RECURRENCE-ID.
std::string Revision(const char* sequence, const char* summary, const char* more = "") {
  // COUNT=4 from Thursday 3 December gives the 3rd, 10th, 17th and 24th at 14:00; more is added
  // after the rule and needs its own line ends.
  return ExchangeTest::Event("standup@server", ":20261203T140000", summary,
                             std::string("SEQUENCE:") + sequence + "\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n" + more);
}

const std::string kOld = Revision("0", "Standup");
// Takes out the 10th, so the newer revision shows on three days and the older on four.
const std::string kNew = Revision("1", "Standup late", "EXDATE:20261210T140000\r\n");

struct OrderCase {
  const char* name;
  std::string components;
};

// The TEST_F tests below share this fixture but have no parameter, so they must not call
// GetParam().
class TwoRevisionsTest : public ExchangeTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TwoRevisionsTest, TheHigherSequenceIsTakenWhateverTheOrder) {
  const exchange::ImportSummary summary = Import(GetParam().components);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.repeatsAdded, 1);
  EXPECT_EQ(summary.olderRevisions, 1);
  // Two revisions differ, so the one left out is not a copy given twice.
  EXPECT_EQ(summary.repeatedInFile, 0);
  EXPECT_NE(exchange::ImportSummaryText(summary).find(
                "1 older revision of an event or entry left out: a newer one was taken"),
            std::string::npos);
  // The new name and the missing 10th together show that no part of the old revision was mixed in.
  EXPECT_EQ(Listed({2026, 12, 1}, {2026, 12, 31}),
            (std::vector<std::string>{"2026-12-03 2:00 PM Standup late",
                                      "2026-12-17 2:00 PM Standup late",
                                      "2026-12-24 2:00 PM Standup late"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoRevisionsTest,
                         ::testing::Values(OrderCase{"old_first", kOld + kNew},
                                           OrderCase{"new_first", kNew + kOld}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoRevisionsTest, OneOffEventMovedIsOneNoteAtItsNewTime) {
  const std::string early = Event("dentist@server", ":20261218T090000", "Dentist",
                                  "DTSTAMP:20261201T000000Z\r\n");
  const std::string late = Event("dentist@server", ":20261218T110000", "Dentist",
                                 "LAST-MODIFIED:20261205T000000Z\r\n");
  // The newer one stands first, so taking whichever comes last would fail.
  const exchange::ImportSummary summary = Import(late + early);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 1);
  EXPECT_EQ(summary.olderRevisions, 1);
  EXPECT_NE(Month(2026, 12).find("11:00"), std::string::npos);
  // The old time must be gone, or the event would stand twice.
  EXPECT_EQ(Month(2026, 12).find("9:00"), std::string::npos);
}

TEST_F(TwoRevisionsTest, AnOlderFileImportedAfterANewerOneChangesNothing) {
  ASSERT_TRUE(Import(kNew).ok);
  // Kept to show that the older file leaves the events file byte for byte as it was.
  const std::string events = EventsFile();
  const exchange::ImportSummary summary = Import(kOld);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.repeatsUpdated, 0);
  EXPECT_EQ(summary.olderRevisions, 1);
  EXPECT_EQ(EventsFile(), events);
}

TEST_F(TwoRevisionsTest, ANewerFileImportedAfterAnOlderOneUpdates) {
  ASSERT_TRUE(Import(kOld).ok);
  const exchange::ImportSummary summary = Import(kNew);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.repeatsUpdated, 1);
  // The old series showed on the 10th; an empty day means the new EXDATE replaced it.
  EXPECT_EQ(Listed({2026, 12, 10}, {2026, 12, 10}), std::vector<std::string>{});
}

}  // namespace
