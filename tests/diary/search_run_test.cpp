/*
 * Writes small day files into a data directory, runs searches over them and checks which dates
 * hit, what a result carries and where the search state is left. A test puts its files, prepares a
 * state from the options and then runs it; a run goes on from the date the previous one left, so
 * the state is the thread between calls. Prepare must come before Run, as a state that was never
 * prepared is already over. The walk gives every month 31 days, which is why files on dates such
 * as 30 February are expected to be found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diary/diary_file_name.h"
#include "diary/search.h"
#include "diary_test_support.h"

using namespace diary;

namespace {

class SearchRunTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    // One block serves all runs of a test, so a later hit is read over whatever an earlier one
    // left in it.
    block_ = std::make_unique<DiaryTextBlock>();
  }

  // The name comes from MakeDiaryFileName, so {1995, 3, 10} lands in 19950310.DIA under Data().
  // The date is not checked against the real calendar; the 30 February case relies on that.
  void Put(const calendar::Date& date, const std::string& text) {
    WriteFile(MakeDiaryFileName(Data(), date), text);
  }

  // The options have to be complete before PrepareSearch, because the state keeps its own and a
  // later change to options_ does not reach it. With both left at 0 either phrase is enough for a
  // hit.
  void Prepare(const calendar::Date& opening, int period, bool backward, const char* phrase1,
               const char* phrase2 = "", int both = 0) {
    options_.periodMonths = static_cast<int16_t>(period);
    options_.backward = backward ? 1 : 0;
    options_.bothPhrases = static_cast<int16_t>(both);
    SetSearchPhrases(options_, phrase1, phrase2);
    PrepareSearch(state_, opening, options_);
  }

  SearchResult Run() { return RunSearch(state_, Data(), block_.get()); }

  // Runs ("Again") until the period ends; the dates hit, in order.
  std::vector<calendar::Date> HitsToTheEnd() {
    std::vector<calendar::Date> hits;
    // The cap ends a search that never finishes. The longest period used here, 240 months, has 240
    // * 31 - 1 = 7439 dates, so a correct search ends well below it even with a hit on each date.
    for (int runs = 0; runs < 10000; ++runs) {
      const SearchResult result = Run();
      // A read failure or a missing block also ends the loop, but fails the expectation and prints
      // the error. It is EXPECT because ASSERT returns without a value and cannot be used in a
      // function that returns one.
      if (result.outcome != SearchOutcome::Hit) {
        EXPECT_EQ(result.outcome, SearchOutcome::PeriodEnded) << result.error;
        break;
      }
      hits.push_back(result.date);
    }
    return hits;
  }

  SearchOptions options_;
  SearchState state_;
  std::unique_ptr<DiaryTextBlock> block_;
};

// A file on every position of the 31-day walk around the period: an empty
// phrase hits each one, so the hits are exactly the dates examined.
TEST_F(SearchRunTest, ExaminesEveryDateOfTheWalkInOrderAndNotTheStopDate) {
  // The files reach past both ends of the period: 15 February and earlier, 15 March and later. A
  // walk that oversteps the stop date, includes the opening day or goes the wrong way therefore
  // shows up as extra hits.
  for (int month = 1; month <= 4; ++month)
    for (int day = 1; day <= 31; ++day)
      Put(calendar::Date{1995, static_cast<int16_t>(month), static_cast<int16_t>(day)}, "entry");
  Prepare({1995, 3, 15}, 1, true, "");
  std::vector<calendar::Date> expected;
  // 14 dates in March and 16 in February make 30, that is 31 less the stop date.
  for (int day = 14; day >= 1; --day) expected.push_back({1995, 3, static_cast<int16_t>(day)});
  for (int day = 31; day >= 16; --day) expected.push_back({1995, 2, static_cast<int16_t>(day)});
  EXPECT_EQ(HitsToTheEnd(), expected);
  // The state comes to rest on the stop date itself, which had a file but was not reported.
  // Running it again must end at once instead of walking on from there.
  EXPECT_EQ(state_.next, (calendar::Date{1995, 2, 15}));
  EXPECT_EQ(state_.over, 1);
  EXPECT_EQ(Run().outcome, SearchOutcome::PeriodEnded);
}

// The first run passes 14 to 11 March, which have no files, and stops on the 10th with the state
// already moved to the 9th. The second reads 5 March, finds no phrase, and crosses into February
// to the 20th. The third reaches the stop date, 15 February.
TEST_F(SearchRunTest, HitGivesDateFileAndTextAndTheNextRunGoesOn) {
  Put({1995, 3, 10}, "We went to Paris.\r\nRain.");
  Put({1995, 3, 5}, "Nothing much.");
  Put({1995, 2, 20}, "Paris again");
  Prepare({1995, 3, 15}, 1, true, "Paris");
  SearchResult hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit) << hit.error;
  EXPECT_EQ(hit.date, (calendar::Date{1995, 3, 10}));
  EXPECT_EQ(hit.fileName, Data() + "/19950310.DIA");
  EXPECT_EQ(hit.text, "We went to Paris.\r\nRain.");
  EXPECT_FALSE(hit.shortened);
  EXPECT_EQ(state_.next, (calendar::Date{1995, 3, 9}));
  hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit);
  EXPECT_EQ(hit.date, (calendar::Date{1995, 2, 20}));
  EXPECT_EQ(hit.text, "Paris again");
  EXPECT_EQ(Run().outcome, SearchOutcome::PeriodEnded);
}

struct RunCase {
  // Becomes the end of the test's name, so gtest needs it unique in the list and made of letters,
  // digits or underscores.
  const char* name;
  std::vector<std::pair<calendar::Date, std::string>> files;
  calendar::Date opening;
  int period;
  bool backward;
  const char* phrase1;
  const char* phrase2;
  int both;
  // Listed in the order of the walk, so newest first for a backward search.
  std::vector<calendar::Date> hits;
};

// WithParamInterface rather than TestWithParam, since the fixture already derives from gtest's
// Test and a second such base would be ambiguous.
class SearchRunCaseTest : public SearchRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SearchRunCaseTest, HitsTheseDatesThenEnds) {
  const RunCase& c = GetParam();
  for (const auto& [date, text] : c.files) Put(date, text);
  Prepare(c.opening, c.period, c.backward, c.phrase1, c.phrase2, c.both);
  EXPECT_EQ(HitsToTheEnd(), c.hits);
  EXPECT_EQ(state_.over, 1);
  // There are two ways to end. Usually the state rests on the stop date; at a year bound it cannot
  // step further and stays on the last valid date, with only the over flag to say so.
  EXPECT_TRUE(IsDiaryDate(state_.next) || state_.next == state_.stop);
}

// 39990 bytes plus the 10 of the ending make 40000, so the phrase starts at offset 39990.
const std::string k40000WithPhraseAtTheEnd = DiaryTest::Text(39990) + "Zanzibar!!";

// Six months forward from 15 March stop on 15 September, so only the file of the 14th hits. An
// empty first phrase matches every file, yet an empty second one matches nothing: it adds no hits
// in either mode and, when both are needed, prevents them. In the zero byte case the explicit
// length 10 counts 4 letters, the zero and 5 more letters; without it the string itself would end
// after "seen". Near a year bound the stop date lies outside the calendar, so the bound date is
// examined and can hit.
INSTANTIATE_TEST_SUITE_P(
    Searches, SearchRunCaseTest,
    ::testing::Values(
        RunCase{"StopDateIsNotExamined",
                {{{1995, 9, 15}, "Paris"}, {{1995, 9, 14}, "Paris"}},
                {1995, 3, 15},
                6,
                false,
                "Paris",
                "",
                0,
                {{1995, 9, 14}}},
        RunCase{"CaseCounts",
                {{{1995, 3, 1}, "PARIS"}, {{1995, 3, 2}, "paris"}, {{1995, 3, 3}, "Paris"}},
                {1995, 3, 15},
                1,
                true,
                "Paris",
                "",
                0,
                {{1995, 3, 3}}},
        RunCase{"EmptyFirstPhraseHitsEveryFile",
                {{{1995, 3, 1}, "a"}, {{1995, 2, 28}, "b"}, {{1995, 2, 30}, "odd date"}},
                {1995, 3, 15},
                1,
                true,
                "",
                "",
                0,
                {{1995, 3, 1}, {1995, 2, 30}, {1995, 2, 28}}},
        RunCase{"EitherSecondPhraseAloneHits",
                {{{1995, 3, 1}, "rain"}, {{1995, 3, 2}, "sun"}},
                {1995, 3, 15},
                1,
                true,
                "Paris",
                "rain",
                0,
                {{1995, 3, 1}}},
        RunCase{"BothNeedBoth",
                {{{1995, 3, 1}, "rain in Paris"}, {{1995, 3, 2}, "Paris"}, {{1995, 3, 3}, "rain"}},
                {1995, 3, 15},
                1,
                true,
                "Paris",
                "rain",
                1,
                {{1995, 3, 1}}},
        RunCase{"BothWithEmptySecondNeverHits",
                {{{1995, 3, 1}, "Paris"}},
                {1995, 3, 15},
                1,
                true,
                "Paris",
                "",
                1,
                {}},
        RunCase{"PhraseBeyondTheFirst32000Bytes",
                {{{1995, 3, 1}, k40000WithPhraseAtTheEnd}},
                {1995, 3, 15},
                1,
                true,
                "Zanzibar",
                "",
                0,
                {{1995, 3, 1}}},
        RunCase{"TextEndsAtAZeroByte",
                {{{1995, 3, 1}, std::string("seen\0Paris", 10)}},
                {1995, 3, 15},
                1,
                true,
                "Paris",
                "",
                0,
                {}},
        RunCase{"HitOnTheLastDateBeforeTheStopDate",
                {{{1995, 2, 16}, "Paris"}},
                {1995, 3, 15},
                1,
                true,
                "Paris",
                "",
                0,
                {{1995, 2, 16}}},
        RunCase{"ForwardAllAcrossYears",
                {{{1996, 1, 1}, "x Paris"},
                 {{2005, 7, 31}, "Paris"},
                 {{2015, 12, 30}, "Paris"},
                 {{2015, 12, 31}, "Paris"}},
                {1995, 12, 31},
                240,
                false,
                "Paris",
                "",
                0,
                {{1996, 1, 1}, {2005, 7, 31}, {2015, 12, 30}}},
        RunCase{"BackPastTheFirstYearEndsOnItsFirstDay",
                {{{1000, 1, 1}, "Paris"}, {{1000, 1, 15}, "Paris"}},
                {1000, 2, 3},
                240,
                true,
                "Paris",
                "",
                0,
                {{1000, 1, 15}, {1000, 1, 1}}},
        RunCase{"ForwardPastTheLastYearEndsOnItsLastDay",
                {{{9999, 12, 31}, "Paris"}},
                {9999, 11, 3},
                60,
                false,
                "Paris",
                "",
                0,
                {{9999, 12, 31}}},
        RunCase{"NothingToWalkFromTheFirstDay",
                {{{1000, 1, 1}, "Paris"}},
                {1000, 1, 1},
                1,
                true,
                "Paris",
                "",
                0,
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchRunTest, TheWholeTextOfALongHitIsGiven) {
  Put({1995, 3, 1}, k40000WithPhraseAtTheEnd);
  Prepare({1995, 3, 15}, 1, true, "Zanzibar");
  const SearchResult hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit);
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of 40000 bytes.
  EXPECT_TRUE(hit.text == k40000WithPhraseAtTheEnd);
  EXPECT_FALSE(hit.shortened);
  EXPECT_EQ(hit.fileSize, 40000);
}

// The empty phrase makes the file a hit whatever it contains. The text is cut to its first 63999
// bytes, while fileSize still tells the full 70000, so a caller can see how much is left out.
TEST_F(SearchRunTest, HitOnAnOverlongFileSaysItIsShortened) {
  const std::string text = Text(70000);
  Put({1995, 3, 1}, text);
  Prepare({1995, 3, 15}, 1, true, "");
  const SearchResult hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit);
  EXPECT_TRUE(hit.text == text.substr(0, 63999));
  EXPECT_TRUE(hit.shortened);
  EXPECT_EQ(hit.fileSize, 70000);
}

// Days without a file are passed silently, even when there are none at all: the run walks the full
// 240 months and rests on the stop date.
TEST_F(SearchRunTest, NoDataDirectoryEndsThePeriod) {
  Prepare({1995, 12, 31}, 240, false, "");
  EXPECT_EQ(Run().outcome, SearchOutcome::PeriodEnded);
  EXPECT_EQ(state_.next, (calendar::Date{2015, 12, 31}));
}

// A directory in a day file's place cannot be read: the run stops there and
// names it, and the next run goes on after it.
TEST_F(SearchRunTest, UnreadableFileIsToldAndThenPassed) {
  std::filesystem::create_directories(MakeDiaryFileName(Data(), {1995, 3, 10}));
  Put({1995, 3, 5}, "Paris");
  Prepare({1995, 3, 15}, 1, true, "Paris");
  const SearchResult failure = Run();
  ASSERT_EQ(failure.outcome, SearchOutcome::ReadFailed);
  EXPECT_EQ(failure.date, (calendar::Date{1995, 3, 10}));
  EXPECT_EQ(failure.fileName, Data() + "/19950310.DIA");
  EXPECT_NE(failure.error.find(failure.fileName), std::string::npos) << failure.error;
  // The state has moved past the failed date before the result is returned; otherwise each new run
  // would fail on the same day and never reach the 5th.
  EXPECT_EQ(state_.next, (calendar::Date{1995, 3, 9}));
  const SearchResult hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit);
  EXPECT_EQ(hit.date, (calendar::Date{1995, 3, 5}));
}

TEST_F(SearchRunTest, NoBlockKeepsTheDateForTheNextRun) {
  Put({1995, 3, 10}, "Paris");
  Prepare({1995, 3, 15}, 1, true, "Paris");
  // The run passes the empty days 14 to 11 March without needing a block and gives up on the 10th,
  // the first day with a file. Unlike a read failure this leaves the state on that day, so the
  // next run with a block still finds it.
  const SearchResult failure = RunSearch(state_, Data(), nullptr);
  ASSERT_EQ(failure.outcome, SearchOutcome::NoBlock);
  EXPECT_EQ(failure.fileName, Data() + "/19950310.DIA");
  EXPECT_EQ(state_.next, (calendar::Date{1995, 3, 10}));
  const SearchResult hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit);
  EXPECT_EQ(hit.date, (calendar::Date{1995, 3, 10}));
}

// Each way the options can change after a search was prepared, as the options
// dialog changes them when it opens, is clicked, or takes new phrases.
struct LaterChange {
  const char* name;
  // A plain function pointer is enough, as the lambdas below capture nothing.
  void (*change)(SearchOptions& options);
};

class PreparedSearchTest : public SearchRunTest,
                           public ::testing::WithParamInterface<LaterChange> {};

// Prepared back one month for both "Paris" and "Rome": the later change of the
// options must not make the 10th (one phrase) or the 20th (the other way) a hit.
TEST_P(PreparedSearchTest, KeepsTheOptionsItWasPreparedWith) {
  Put({1995, 3, 12}, "Paris and Rome");
  Put({1995, 3, 10}, "Paris only, no second city.");
  Put({1995, 3, 20}, "Paris and Rome, later");
  Put({1995, 2, 16}, "Rome, Paris");
  Prepare({1995, 3, 15}, 1, true, "Paris", "Rome", 1);
  SearchResult hit = Run();
  ASSERT_EQ(hit.outcome, SearchOutcome::Hit) << hit.error;
  EXPECT_EQ(hit.date, (calendar::Date{1995, 3, 12}));

  // Changes the fixture's options only; the running search must go on with the copy in
  // state_.options.
  GetParam().change(options_);
  EXPECT_EQ(HitsToTheEnd(), (std::vector<calendar::Date>{{1995, 2, 16}}));
  // The message is built from the state's options, so it names the phrases that were really
  // searched for, even after the dialog has taken others.
  const SearchMessage message = NotFoundMessage(state_.options);
  EXPECT_EQ(message.caption, "Could not find Phrases");
  EXPECT_EQ(message.text, "Paris\rRome");
}

// EitherPhrase would make 10 March a hit through "Paris" alone, and OtherPhrases through "Paris"
// and "only", both of which that text contains. Forward would turn the walk towards 20 March.
INSTANTIATE_TEST_SUITE_P(
    Changes, PreparedSearchTest,
    ::testing::Values(LaterChange{"DialogDefaults", [](SearchOptions& o) { o = SearchOptions(); }},
                      LaterChange{"EitherPhrase", [](SearchOptions& o) { o.bothPhrases = 0; }},
                      LaterChange{"Forward", [](SearchOptions& o) { o.backward = 0; }},
                      LaterChange{"LongerPeriod", [](SearchOptions& o) { o.periodMonths = 240; }},
                      LaterChange{"OtherPhrases",
                                  [](SearchOptions& o) { SetSearchPhrases(o, "Paris", "only"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A default state must count as over, so that running before preparing reports an ended period
// instead of walking from an unset date.
TEST_F(SearchRunTest, UnpreparedStateIsOver) {
  SearchState state;
  EXPECT_EQ(RunSearch(state, Data(), block_.get()).outcome, SearchOutcome::PeriodEnded);
}

}  // namespace
