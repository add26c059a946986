/*
 * Checks how the two phrase fields of the search dialog are stored, matched against a day's text
 * and named when nothing is found. SetSearchPhrases comes first in each of these paths: it cuts a
 * field at 49 bytes and puts kNoSecondPhrase in place of an empty second one. DayMatches then
 * looks for either phrase or for both, and NotFoundMessage words its result from the same options.
 * The tables therefore start from the raw fields, so that the replacement is part of what they
 * check.
 */
#include "diary/search_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace diary;

namespace {

// What is typed in the two fields, and what the options must hold afterwards.
struct PhraseFieldsCase {
  const char* name;
  std::string field1, field2;
  std::string phrase1;
  std::string phrase2;
};

class SetSearchPhrasesTest : public ::testing::TestWithParam<PhraseFieldsCase> {};

TEST_P(SetSearchPhrasesTest, CutsAt49BytesAndFillsAnEmptySecondField) {
  const PhraseFieldsCase& c = GetParam();
  SearchOptions options;
  // Filling the stores with 'x' first means that a phrase stored without its terminator would show
  // extra characters.
  std::memset(options.phrase1, 'x', sizeof options.phrase1);
  std::memset(options.phrase2, 'x', sizeof options.phrase2);
  SetSearchPhrases(options, c.field1, c.field2);
  EXPECT_EQ(std::string(options.phrase1), c.phrase1);
  EXPECT_EQ(std::string(options.phrase2), c.phrase2);
}

const std::string k60(60, 'p');

// Only a truly empty second field is replaced: a single blank is kept, and no blanks are trimmed.
// A field ends at its first zero byte, so "\0x" counts as empty and "ab\0cd" becomes "ab".
INSTANTIATE_TEST_SUITE_P(
    Fields, SetSearchPhrasesTest,
    ::testing::Values(
        PhraseFieldsCase{"BothGiven", "Paris", "rain", "Paris", "rain"},
        PhraseFieldsCase{"EmptySecond", "Paris", "", "Paris", kNoSecondPhrase},
        PhraseFieldsCase{"BothEmpty", "", "", "", kNoSecondPhrase},
        PhraseFieldsCase{"BlankSecondStaysBlank", "a", " ", "a", " "},
        PhraseFieldsCase{"TrailingBlanksKept", "Paris  ", "  rain", "Paris  ", "  rain"},
        PhraseFieldsCase{"LongCutTo49", k60, k60, k60.substr(0, 49), k60.substr(0, 49)},
        PhraseFieldsCase{"ZeroByteEndsAField", std::string("ab\0cd", 5), std::string("\0x", 2),
                         "ab", kNoSecondPhrase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchOptionsTest, DefaultsAreWhatTheDialogShowsOnOpening) {
  const SearchOptions options;
  EXPECT_EQ(options.periodMonths, 1);
  EXPECT_EQ(options.backward, 1);
  EXPECT_EQ(options.bothPhrases, 0);
  EXPECT_STREQ(options.phrase1, "");
  // At 43 bytes the fixed text fits within the 49 a phrase may have, so it is stored uncut.
  EXPECT_EQ(std::strlen(kNoSecondPhrase), 43u);
}

struct PhraseCase {
  const char* name;
  std::string text;
  const char* phrase;
  bool occurs;
};

class PhraseOccursTest : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(PhraseOccursTest, ComparesByteForByte) {
  const PhraseCase& c = GetParam();
  char phrase[kPhraseSize] = {};
  // The store begins as zeroes and at most kLongestPhrase bytes are copied, so what follows a
  // shorter phrase stays zero.
  std::strncpy(phrase, c.phrase, kLongestPhrase);
  EXPECT_EQ(PhraseOccurs(c.text, phrase), c.occurs);
}

// Nothing is folded or skipped: case, repeated blanks, line breaks and bytes above 127 all have to
// agree. An empty phrase occurs in each text, even an empty one, and the day matching below relies
// on that.
INSTANTIATE_TEST_SUITE_P(
    Phrases, PhraseOccursTest,
    ::testing::Values(PhraseCase{"Exact", "We went to Paris today", "Paris", true},
                      PhraseCase{"UpperCase", "We went to PARIS today", "Paris", false},
                      PhraseCase{"LowerCase", "we went to paris today", "Paris", false},
                      PhraseCase{"AtTheStart", "Paris at last", "Paris", true},
                      PhraseCase{"AtTheEnd", "off to Paris", "Paris", true},
                      PhraseCase{"LongerThanText", "Pari", "Paris", false},
                      PhraseCase{"EmptyPhraseInEveryText", "anything", "", true},
                      PhraseCase{"EmptyPhraseInEmptyText", "", "", true},
                      PhraseCase{"BrokenByALineBreak", "Par\r\nis", "Paris", false},
                      PhraseCase{"BlanksCount", "two  blanks", "two blanks", false},
                      PhraseCase{"TrailingBlankOfThePhrase", "Paris,", "Paris ", false},
                      PhraseCase{"HighBytes", "caf\xe9 au lait", "caf\xe9", true},
                      PhraseCase{"HighByteNotFolded", "CAF\xc9", "caf\xe9", false},
                      PhraseCase{"FixedSecondText", "Nobody is going to enter", kNoSecondPhrase,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields as typed, the either-or-both switch, and whether a day with this text is a hit.
struct MatchCase {
  const char* name;
  int bothPhrases;
  const char* field1;
  const char* field2;
  const char* text;
  bool hit;
};

class DayMatchesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(DayMatchesTest, EitherOrBoth) {
  const MatchCase& c = GetParam();
  SearchOptions options;
  options.bothPhrases = static_cast<int16_t>(c.bothPhrases);
  SetSearchPhrases(options, c.field1, c.field2);
  EXPECT_EQ(DayMatches(options, c.text), c.hit);
}

// An empty phrase would match each day, so the fixed text keeps an empty second field from doing
// that: "Paris" or nothing does not hit "sun". When both are required, the same fixed text
// prevents a hit even on "Paris". An empty first field is not replaced, so it matches all days in
// either mode and leaves the decision to the second in both mode.
INSTANTIATE_TEST_SUITE_P(
    Days, DayMatchesTest,
    ::testing::Values(MatchCase{"EitherFirstOnly", 0, "Paris", "rain", "Paris in May", true},
                      MatchCase{"EitherSecondOnly", 0, "Paris", "rain", "rain all day", true},
                      MatchCase{"EitherNeither", 0, "Paris", "rain", "sun", false},
                      MatchCase{"EitherEmptyFirstMatchesAll", 0, "", "", "sun", true},
                      MatchCase{"EitherEmptySecondIsTheFixedText", 0, "Paris", "", "sun", false},
                      MatchCase{"BothPresent", 1, "Paris", "rain", "rain in Paris", true},
                      MatchCase{"BothOneMissing", 1, "Paris", "rain", "Paris in May", false},
                      MatchCase{"BothEmptySecondNeverHits", 1, "Paris", "", "Paris", false},
                      MatchCase{"BothEmptyFirstNeedsTheSecond", 1, "", "rain", "rain", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields as typed and the exact caption and text the message must carry.
struct MessageCase {
  const char* name;
  int bothPhrases;
  const char* field1;
  const char* field2;
  const char* caption;
  std::string text;
};

class NotFoundMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(NotFoundMessageTest, NamesThePhrases) {
  const MessageCase& c = GetParam();
  SearchOptions options;
  options.bothPhrases = static_cast<int16_t>(c.bothPhrases);
  SetSearchPhrases(options, c.field1, c.field2);
  const SearchMessage message = NotFoundMessage(options);
  EXPECT_EQ(message.caption, c.caption);
  EXPECT_EQ(message.text, c.text);
}

// With both phrases required, the text lists them separated by a CR, including the fixed text for
// an empty second field. In either mode only the first phrase is named, even if a second was
// given.
INSTANTIATE_TEST_SUITE_P(
    Messages, NotFoundMessageTest,
    ::testing::Values(MessageCase{"Both", 1, "Paris", "rain", "Could not find Phrases",
                                  "Paris\rrain"},
                      MessageCase{"BothEmptySecond", 1, "Paris", "", "Could not find Phrases",
                                  std::string("Paris\r") + kNoSecondPhrase},
                      MessageCase{"EitherNamesOnlyTheFirst", 0, "Paris", "rain",
                                  "Could not find the phrase", "Paris"},
                      MessageCase{"EitherEmptyFirst", 0, "", "", "Could not find the phrase", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The two checks pin the length read to exactly kPhraseSize - 1: a text that long contains the
// phrase, and one byte less does not.
TEST(PhraseOccursTest, PhraseWithoutZeroByteIsReadToTheEndOfItsStore) {
  char phrase[kPhraseSize];
  std::memset(phrase, 'z', sizeof phrase);
  EXPECT_TRUE(PhraseOccurs(std::string(kPhraseSize - 1, 'z'), phrase));
  EXPECT_FALSE(PhraseOccurs(std::string(kPhraseSize - 2, 'z'), phrase));
}

}  // namespace
