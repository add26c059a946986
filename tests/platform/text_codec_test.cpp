/*
 * Checks the conversion between UTF-8 and QString, using one table for both directions, so a row
 * must be valid UTF-8 that comes back byte for byte. Broken input has its own test, because the
 * replacement character cannot be turned back into the original byte.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::FromUtf8;
using platform::ToUtf8;

struct CodecCase {
  const char* name;
  std::string utf8;
  std::u16string unicode;
};

class CodecTable : public testing::TestWithParam<CodecCase> {};

// No character is lost at the widgets' and the clipboard's boundary.
TEST_P(CodecTable, ConvertsBothWays) {
  const CodecCase& c = GetParam();
  const QString expected = QString::fromStdU16String(c.unicode);
  EXPECT_EQ(FromUtf8(c.utf8), expected);
  EXPECT_EQ(ToUtf8(expected), c.utf8);
}

// The last argument names each test after its row, so row names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Characters, CodecTable,
    testing::Values(CodecCase{"Ascii", "Note 9:30", u"Note 9:30"},
                    CodecCase{"Latin", "Caf\xC3\xA9 \xE2\x82\xAC", u"Caf\u00E9 \u20AC"},
                    CodecCase{"Polish", "\xC5\x81\xC3\xB3\x64\xC5\xBA", u"\u0141\u00F3d\u017A"},
                    CodecCase{"Chinese", "\xE6\x9D\xB1\xE4\xBA\xAC", u"\u6771\u4EAC"},
                    CodecCase{"EmojiOutsideTheBmp", "x\xF0\x9F\x98\x80y", u"x\U0001F600y"},
                    CodecCase{"Combining", "e\xCC\x81", u"e\u0301"}),
    [](const testing::TestParamInfo<CodecCase>& info) { return info.param.name; });

TEST(TextCodec, ABrokenSequenceShowsAsTheReplacementCharacter) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and `b` is
  // one.
  EXPECT_EQ(FromUtf8("a\xFF" "b"), QString::fromStdU16String(u"a\uFFFDb"));
}

}  // namespace
