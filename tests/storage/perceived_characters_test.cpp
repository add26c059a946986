#include "storage/perceived_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using storage::CharacterCutPoint;
using storage::CountCharacters;

// Characters that take more than one code point, each one as a person sees it.
const std::string kCombined = "e\xCC\x81";                 // e + combining acute
const std::string kFlag = "\xF0\x9F\x87\xB5\xF0\x9F\x87\xB1";  // Poland: two regional indicators
const std::string kFamily =  // man ZWJ woman ZWJ girl ZWJ boy: 25 bytes
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F"
    "\x91\xA6";
const std::string kThumbWithTone = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
const std::string kHangul = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB";  // jamo of one syllable

struct CountCase {
  const char* name;
  std::string text;
  std::size_t characters;
};

class CountTable : public testing::TestWithParam<CountCase> {};

TEST_P(CountTable, CountsAsAPersonDoes) {
  EXPECT_EQ(CountCharacters(GetParam().text), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CountTable,
    testing::Values(CountCase{"Empty", "", 0}, CountCase{"Ascii", "Dentist", 7},
                    CountCase{"Precomposed", "\xC3\xA9", 1}, CountCase{"Combining", kCombined, 1},
                    CountCase{"Flag", kFlag, 1}, CountCase{"TwoFlags", kFlag + kFlag, 2},
                    CountCase{"Family", kFamily, 1}, CountCase{"SkinTone", kThumbWithTone, 1},
                    CountCase{"Hangul", kHangul, 1},
                    CountCase{"Chinese", "\xE6\x9D\xB1\xE4\xBA\xAC", 2},
                    CountCase{"CarriageReturnLineFeed", "a\r\nb", 3},
                    CountCase{"Mixed", "\xC5\x81\xC3\xB3" "d" + kCombined + kFamily, 5},
                    // A broken byte is a character of its own, never a crash.
                    CountCase{"BrokenBytes", "a\xFF\xC3" "b", 4}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

// 24 characters, each of a different make, the limit of a note part.
std::string TwentyFourMixed() {
  const std::string makes[] = {"a", "\xC3\xA9", kCombined, kFlag, kFamily, kThumbWithTone,
                               "\xE6\x9D\xB1", kHangul};
  std::string text;
  for (int i = 0; i < 24; ++i) text += makes[i % 8];
  return text;
}

TEST(CharacterCut, KeepsTwentyFourCharactersOfAnyMakeWhole) {
  const std::string text = TwentyFourMixed();
  ASSERT_EQ(CountCharacters(text), 24u);
  EXPECT_EQ(CharacterCutPoint(text, 24, 1000), text.size());
  // One more character is cut off whole, whatever its make.
  for (const std::string& extra : {kFamily, kCombined, kFlag}) {
    EXPECT_EQ(CharacterCutPoint(text + extra, 24, 1000), text.size());
  }
}

TEST(CharacterCut, TheByteLimitCutsBeforeACharacterNotInsideIt) {
  const std::string text = "ab" + kFamily + "c";
  EXPECT_EQ(CharacterCutPoint(text, 24, 2 + kFamily.size() - 1), 2u);
  EXPECT_EQ(CharacterCutPoint(text, 24, 2 + kFamily.size()), 2 + kFamily.size());
  // A combining mark is never parted from its letter.
  EXPECT_EQ(CharacterCutPoint("x" + kCombined, 24, 2), 1u);
}

TEST(CharacterCut, PlainAsciiIsCutByCount) {
  EXPECT_EQ(CharacterCutPoint("abcdef", 4, 100), 4u);
  EXPECT_EQ(CharacterCutPoint("abcdef", 10, 3), 3u);
  EXPECT_EQ(CharacterCutPoint("", 4, 3), 0u);
}

}  // namespace
