// The search matches each day file in its own encoding: the phrases as
// Windows-1252 bytes in a plain file, as UTF-8 in a file that begins with the mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "diary/diary_file_name.h"
#include "diary/search.h"
#include "diary_test_support.h"

using namespace diary;

namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kLodzi = "\xC5\x81odzi";                   // Łodzi
const std::string kTokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";       // 東京
const std::string kGrin = "\xF0\x9F\x98\x80";                // 😀
const std::string kCafeUtf8 = "caf\xC3\xA9";                 // café as typed

class AnyScriptSearchTest : public DiaryTest {
 protected:
  void SetUp() override {
    DiaryTest::SetUp();
    block_ = std::make_unique<DiaryTextBlock>();
    Put(10, "Spotkanie w Lodzi, caf\xE9 au lait");                              // Windows-1252
    Put(8, kMark + "Spotkanie w " + kLodzi + ", " + kTokyo + " trip " + kGrin);  // UTF-8
    Put(6, kMark + "Un " + kCafeUtf8 + " \xC5\x81\xC3\xB3\x64\xC5\xBA");         // UTF-8
  }

  void Put(int day, const std::string& bytes) {
    WriteFile(MakeDiaryFileName(Data(), {1995, 3, day}), bytes);
  }

  // The days, back from March 15th 1995 over a month, whose files hold the phrase.
  std::vector<int> DaysHolding(const std::string& phrase1, const std::string& phrase2 = "",
                               int both = 0) {
    SearchOptions options;
    options.bothPhrases = static_cast<int16_t>(both);
    SetSearchPhrases(options, phrase1, phrase2);
    SearchState state;
    PrepareSearch(state, {1995, 3, 15}, options);
    std::vector<int> days;
    for (;;) {
      const SearchResult result = RunSearch(state, Data(), block_.get());
      if (result.outcome != SearchOutcome::Hit) {
        EXPECT_EQ(result.outcome, SearchOutcome::PeriodEnded) << result.error;
        return days;
      }
      days.push_back(result.date.day);
    }
  }

  std::unique_ptr<DiaryTextBlock> block_;
};

struct PhraseCase {
  const char* name;
  std::string phrase1;
  std::string phrase2;
  int both;
  std::vector<int> days;
};

class AnyScriptPhraseTable : public AnyScriptSearchTest,
                             public testing::WithParamInterface<PhraseCase> {};

TEST_P(AnyScriptPhraseTable, FindsTheDaysThatHoldThePhrase) {
  const PhraseCase& c = GetParam();
  EXPECT_EQ(DaysHolding(c.phrase1, c.phrase2, c.both), c.days);
}

INSTANTIATE_TEST_SUITE_P(
    Phrases, AnyScriptPhraseTable,
    testing::Values(
        // Not in Windows-1252: only the UTF-8 days can hold it.
        PhraseCase{"Polish", kLodzi, "", 0, {8}},
        PhraseCase{"Chinese", kTokyo, "", 0, {8}},
        PhraseCase{"Emoji", kGrin, "", 0, {8}},
        // In Windows-1252: found in both kinds of file, each in its own bytes.
        PhraseCase{"AccentedInEither", kCafeUtf8, "", 0, {10, 6}},
        PhraseCase{"Ascii", "Spotkanie", "", 0, {10, 8}},
        // Exact: capitals count in every script.
        PhraseCase{"CapitalsCount", "\xC5\x82odzi", "", 0, {}},
        PhraseCase{"BothAcrossScripts", "Spotkanie", kTokyo, 1, {8}},
        PhraseCase{"EitherAcrossScripts", kGrin, "caf\xC3\xA9 au", 0, {10, 8}},
        // Only the second phrase is there: in its own bytes in each kind of file.
        PhraseCase{"EitherSecondInEachScript", "Warszawa", kCafeUtf8, 0, {10, 6}}),
    [](const testing::TestParamInfo<PhraseCase>& info) { return info.param.name; });

TEST_F(AnyScriptSearchTest, APhraseAcrossTheSecondReadIsFound) {
  // 東京 starts one byte before the 32,000th, so the first read ends inside it.
  Put(12, kMark + std::string(32000 - kMark.size() - 1, 'a') + kTokyo + "tail");
  EXPECT_EQ(DaysHolding(kTokyo), (std::vector<int>{12, 8}));
}

TEST_F(AnyScriptSearchTest, TheStopDateIsNotExaminedWhateverScriptItHolds) {
  // Back one month from March 15th stops at February 15th.
  WriteFile(MakeDiaryFileName(Data(), {1995, 2, 15}), kMark + kTokyo);
  WriteFile(MakeDiaryFileName(Data(), {1995, 2, 16}), kMark + "x" + kTokyo);
  EXPECT_EQ(DaysHolding(kTokyo), (std::vector<int>{8, 16}));
}

TEST(PlainPhrases, APhraseOutsideTheCodePageHasNoPlainForm) {
  SearchOptions options;
  SetSearchPhrases(options, kTokyo, kCafeUtf8);
  const PlainPhrases plain = PreparePlainPhrases(options);
  EXPECT_FALSE(plain.usable[0]);
  EXPECT_TRUE(plain.usable[1]);
  EXPECT_STREQ(plain.phrase[1], "caf\xE9");
}

TEST(PlainPhrases, APhraseOutsideTheCodePageIsFoundInUtf8FilesOnly) {
  SearchOptions options;
  SetSearchPhrases(options, kTokyo, "");
  // Its bytes in a Windows-1252 file (the \xFF is no UTF-8) are other letters.
  EXPECT_FALSE(DayMatches(options, kTokyo + " \xFF"));
  EXPECT_TRUE(DayMatches(options, kTokyo));  // UTF-8 without the mark
  EXPECT_TRUE(DayMatches(options, kMark + kTokyo));
}

// A day file another program wrote in UTF-8 without the mark is searched as
// UTF-8; a file with a byte that is no UTF-8 stays Windows-1252.
TEST_F(AnyScriptSearchTest, AUtf8FileWithoutTheMarkIsSearchedAsUtf8) {
  const std::string zoe = "Zo\xC3\xAB";  // Zoë as typed
  Put(4, "Lunch with " + zoe + " in " + kLodzi);   // UTF-8, no mark
  Put(3, "Lunch with Zo\xEB, " + zoe + " typo");  // Windows-1252 (\xEB is no UTF-8)
  EXPECT_EQ(DaysHolding(kLodzi), (std::vector<int>{8, 4}));
  EXPECT_EQ(DaysHolding(zoe), (std::vector<int>{4, 3}));
  // Day 3's look-alike of Zoë in UTF-8 bytes reads as "ZoÃ«" there.
  EXPECT_EQ(DaysHolding(zoe + " typo"), (std::vector<int>{}));
}

TEST(PlainPhrases, APhraseIsCutAtFortyNineCharactersNeverInsideOne) {
  SearchOptions options;
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += kTokyo.substr(0, 3);
  SetSearchPhrases(options, fifty, "");
  EXPECT_EQ(std::string(options.phrase1), fifty.substr(0, 49 * 3));
}

}  // namespace
