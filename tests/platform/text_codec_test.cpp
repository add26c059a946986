#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FromAnsi;
using platform::ToAnsi;

struct CodecCase {
  const char* name;
  std::string ansi;
  std::u16string unicode;
};

class CodecTable : public testing::TestWithParam<CodecCase> {};

TEST_P(CodecTable, ConvertsBothWays) {
  const CodecCase& c = GetParam();
  const QString expected = QString::fromStdU16String(c.unicode);
  EXPECT_EQ(FromAnsi(c.ansi), expected);
  EXPECT_EQ(ToAnsi(expected), c.ansi);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CodecTable,
    testing::Values(
        CodecCase{"Ascii", "Note 9:30", u"Note 9:30"},
        CodecCase{"LatinOne", "Caf\xE9", u"Caf\u00E9"}, CodecCase{"Euro", "\x80", u"\u20AC"},
        CodecCase{"Ellipsis", "\x85", u"\u2026"},
        CodecCase{"Quotes", "\x91\x92\x93\x94", u"\u2018\u2019\u201C\u201D"},
        CodecCase{"Dashes", "\x96\x97", u"\u2013\u2014"}, CodecCase{"TradeMark", "\x99", u"\u2122"},
        CodecCase{"CaronsAndDiaeresis", "\x8A\x9A\x8E\x9E\x9F", u"\u0160\u0161\u017D\u017E\u0178"},
        CodecCase{"HighLatin", "\xA0\xFF", u"\u00A0\u00FF"},
        // Bytes the code page leaves undefined keep their C1 value.
        CodecCase{"UndefinedBytes", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"}),
    [](const testing::TestParamInfo<CodecCase>& info) { return info.param.name; });

TEST(TextCodec, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}

TEST(TextCodec, UnrepresentableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(ToAnsi(QString::fromStdU16String(u"a\u03A9b")), "a?b");      // Greek omega
  EXPECT_EQ(ToAnsi(QString::fromStdU16String(u"\u0080")), "?");          // C1 that 1252 redefines
  EXPECT_EQ(ToAnsi(QString::fromStdU16String(u"x\U0001F600y")), "x?y");  // one "?" per character
}

}  // namespace
