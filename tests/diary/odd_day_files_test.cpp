// A pipe, a directory or a socket named like a day file: every reader tells it
// as a file that cannot be read, at once, and the search goes on past it.
#include <gtest/gtest.h>

#include <memory>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "diary/search.h"
#include "diary_test_support.h"
#include "tests/support/odd_files.h"

using namespace diary;

namespace {

// Runs each test once per entry of kOddFiles, with the odd file standing in for a day in March
// 1995.
class OddDayFileTest : public DiaryTest, public ::testing::WithParamInterface<OddFile> {
 protected:
  std::string Day(int day) const { return MakeDiaryFileName(Data(), {1995, 3, day}); }
};

TEST_P(OddDayFileTest, BothReadersTellItWithoutWaiting) {
  ASSERT_TRUE(MakeOddFile(GetParam(), Day(14)));
  // Opening a named pipe for reading normally blocks until a writer appears, so a reader that
  // waits would hang here.
  const HangGuard guard;
  auto buffer = std::make_unique<DiaryTextBuffer>();
  auto block = std::make_unique<DiaryTextBlock>();
  // Both loads finish before the loop body first runs, so each store is already filled when the
  // checks begin.
  for (const DiaryLoad& load : {LoadDiaryText(Day(14), *buffer), LoadDiaryText(Day(14), *block)}) {
    EXPECT_EQ(load.status, DiaryReadStatus::Failed);
    EXPECT_NE(load.error.find(Day(14)), std::string::npos) << load.error;
    ASSERT_TRUE(load.failure.has_value());
  }
  EXPECT_EQ(DiaryText(*buffer), "");
  EXPECT_EQ(DiaryText(*block), "");
}

// Searching backward from 15 March reaches the odd file on the 14th before the match on the 10th.
// The first run stops at the failure; the second continues with the same state and must start
// beyond that day, or it would report the 14th again.
TEST_P(OddDayFileTest, TheSearchTellsItAndAgainGoesOnPastIt) {
  ASSERT_TRUE(MakeOddFile(GetParam(), Day(14)));
  WriteFile(Day(10), "Paris in the spring");
  const HangGuard guard;
  SearchOptions options;
  options.periodMonths = 1;
  options.backward = 1;
  SetSearchPhrases(options, "Paris", "");
  SearchState state;
  PrepareSearch(state, {1995, 3, 15}, options);
  auto block = std::make_unique<DiaryTextBlock>();
  const SearchResult failed = RunSearch(state, Data(), block.get());
  EXPECT_EQ(failed.outcome, SearchOutcome::ReadFailed);
  EXPECT_EQ(failed.fileName, Day(14));
  EXPECT_NE(failed.error.find(Day(14)), std::string::npos) << failed.error;
  const SearchResult hit = RunSearch(state, Data(), block.get());
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit);
  EXPECT_EQ(hit.fileName, Day(10));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddDayFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return OddFileName(info.param); });

}  // namespace
