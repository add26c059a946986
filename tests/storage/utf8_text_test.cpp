/*
 * Runs ValidUtf8 over a table of whole and broken texts, then checks the two line-end conversions,
 * ToLineFeeds and ToCrLf, on lone and paired characters.
 */
#include "storage/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storage;

// U+FFFD in UTF-8. It takes three bytes, so a repaired text can be longer than its source: the
// four bytes F4 90 80 80 become twelve.
const std::string kReplacement = "\xEF\xBF\xBD";

struct Utf8Case {
  const char* name;
  std::string text;
  std::string valid;
};

class ValidUtf8Table : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Table, KeepsWholeSequencesAndReplacesEachOtherByte) {
  EXPECT_EQ(ValidUtf8(GetParam().text), GetParam().valid);
}

// The text with a zero byte is built with its length of 3, since a std::string made from the bare
// literal would end at the zero and hold only "a".
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidUtf8Table,
    testing::Values(
        Utf8Case{"Empty", "", ""}, Utf8Case{"Ascii", "Note 9:30", "Note 9:30"},
        Utf8Case{"Accents", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x95",
                 "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x95"},
        Utf8Case{"ZeroByteKept", std::string("a\0b", 3), std::string("a\0b", 3)},
        Utf8Case{"Windows1252Byte", "Caf\xE9", "Caf" + kReplacement},
        Utf8Case{"LoneContinuation", "\x80x", kReplacement + "x"},
        // A sequence cut short: its lead and each byte after it, one by one.
        Utf8Case{"CutSequence", "\xE2\x82x", kReplacement + kReplacement + "x"},
        Utf8Case{"CutAtTheEnd", "x\xF0\x9F\x8C", "x" + kReplacement + kReplacement + kReplacement},
        Utf8Case{"Overlong", "\xC0\xAF", kReplacement + kReplacement},
        Utf8Case{"Surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80",
                 kReplacement + kReplacement + kReplacement + kReplacement},
        Utf8Case{"NonCharacterKept", "\xEF\xBF\xBE", "\xEF\xBF\xBE"},
        // A byte order mark says how the text is held: at the start it goes.
        Utf8Case{"MarkAtTheStartDropped", "\xEF\xBB\xBFNote", "Note"},
        Utf8Case{"MarkInsideKept", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// A CR goes only when an LF follows it, so the one between "two" and "three" stays, as does a CR
// that ends the text.
TEST(LineEndsTest, ToLineFeedsTakesTheCrOfEachCrLf) {
  EXPECT_EQ(ToLineFeeds("one\r\ntwo\rthree\n"), "one\ntwo\rthree\n");
  EXPECT_EQ(ToLineFeeds("\r"), "\r");
}

// An LF that already has its CR gets no second one: "two\r\n" comes out unchanged.
TEST(LineEndsTest, ToCrLfGivesEveryLineFeedItsCr) {
  EXPECT_EQ(ToCrLf("one\ntwo\r\nthree"), "one\r\ntwo\r\nthree");
  EXPECT_EQ(ToCrLf("\n\n"), "\r\n\r\n");
}

}  // namespace
