#include "storage/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace storage;

struct CodePageCase {
  const char* name;
  std::string windows1252;
  std::string utf8;
};

class CodePageTable : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTable, ConvertsBothWays) {
  const CodePageCase& c = GetParam();
  EXPECT_EQ(Windows1252ToUtf8(c.windows1252), c.utf8);
  EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.windows1252);
  char fixed[3 * 16];
  EXPECT_EQ(Windows1252ToUtf8(c.windows1252, fixed, sizeof fixed), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CodePageTable,
    testing::Values(
        CodePageCase{"Ascii", "Note 9:30", "Note 9:30"},
        CodePageCase{"LatinOne", "Caf\xE9", "Caf\xC3\xA9"},
        CodePageCase{"Euro", "\x80", "\xE2\x82\xAC"},
        CodePageCase{"Ellipsis", "\x85", "\xE2\x80\xA6"},
        CodePageCase{"Quotes", "\x91\x94", "\xE2\x80\x98\xE2\x80\x9D"},
        CodePageCase{"CaronsAndDiaeresis", "\x8A\x9E\x9F", "\xC5\xA0\xC5\xBE\xC5\xB8"},
        CodePageCase{"HighLatin", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
        // Bytes the code page leaves undefined keep their C1 value.
        CodePageCase{"UndefinedBytes", "\x81\x8D\x8F\x90\x9D",
                     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return info.param.name; });

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(CodePage, TheFixedFormWritesWholeCharactersOnly) {
  char out[4];
  EXPECT_EQ(Windows1252ToUtf8("ab\x80", out, sizeof out), "ab");  // the euro takes 3
  EXPECT_EQ(Windows1252ToUtf8("a\x80", out, sizeof out), "a\xE2\x82\xAC");  // fills it exactly
}

struct NoCodePageCase {
  const char* name;
  std::string utf8;
};

class NoCodePageTable : public testing::TestWithParam<NoCodePageCase> {};

TEST_P(NoCodePageTable, HasNoWindows1252Form) {
  EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, NoCodePageTable,
    testing::Values(NoCodePageCase{"Polish", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
                    NoCodePageCase{"Chinese", "\xE6\x9D\xB1\xE4\xBA\xAC"},
                    NoCodePageCase{"Emoji", "\xF0\x9F\x98\x80"},
                    // A C1 control that the code page spends on a letter.
                    NoCodePageCase{"RedefinedControl", "\xC2\x80"},
                    NoCodePageCase{"BrokenSequence", "caf\xC3"},
                    NoCodePageCase{"LoneContinuation", "\x80"},
                    NoCodePageCase{"Latin1ByteIsNotUtf8", "caf\xE9"}),
    [](const testing::TestParamInfo<NoCodePageCase>& info) { return info.param.name; });

struct FileTextCase {
  const char* name;
  std::string utf8;  // the text
  std::string file;  // its file's bytes
};

class FileTextTable : public testing::TestWithParam<FileTextCase> {};

// The choice: Windows-1252 whenever it holds every character, else the mark and UTF-8.
TEST_P(FileTextTable, WritesTheEncodingThatHoldsTheTextAndReadsItBack) {
  const FileTextCase& c = GetParam();
  EXPECT_EQ(Utf8ToFileText(c.utf8), c.file);
  EXPECT_EQ(FileTextToUtf8(c.file), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FileTextTable,
    testing::Values(
        FileTextCase{"Empty", "", ""},
        FileTextCase{"Plain", "Dentist\r\n", "Dentist\r\n"},
        FileTextCase{"Accented", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},
        FileTextCase{"Polish", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
                     "\xEF\xBB\xBF\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        // One character past the code page turns the whole text into UTF-8.
        FileTextCase{"MixedTurnsWhole", "Caf\xC3\xA9 \xE6\x9D\xB1",
                     "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE6\x9D\xB1"},
        // A text that begins with the mark's three characters would read
        // back as UTF-8 without them, so it is written as UTF-8.
        FileTextCase{"BeginsLikeTheMark", "\xC3\xAF\xC2\xBB\xC2\xBF" "abc",
                     "\xEF\xBB\xBF\xC3\xAF\xC2\xBB\xC2\xBF" "abc"}),
    [](const testing::TestParamInfo<FileTextCase>& info) { return info.param.name; });

// How a file's encoding is chosen on reading, and what a save of its text
// (edited, so written by the rule) puts in the file.
struct FileEncodingCase {
  const char* name;
  std::string file;       // as another program wrote it
  FileEncoding encoding;  // as it is read
  std::string utf8;       // the text shown
  std::string saved;      // the file after a save of that text
};

class FileEncodingTable : public testing::TestWithParam<FileEncodingCase> {};

TEST_P(FileEncodingTable, ReadsTheFileInItsEncodingAndSavesByTheRule) {
  const FileEncodingCase& c = GetParam();
  EXPECT_EQ(EncodingOf(c.file), c.encoding);
  EXPECT_EQ(FileTextToUtf8(c.file), c.utf8);
  EXPECT_EQ(Utf8ToFileText(c.utf8), c.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileEncodingTable,
    testing::Values(
        FileEncodingCase{"PlainAscii", "Dentist 9:30\r\n", FileEncoding::Windows1252,
                         "Dentist 9:30\r\n", "Dentist 9:30\r\n"},
        // é and the euro as single bytes are no UTF-8.
        FileEncodingCase{"Windows1252NotUtf8", "Zo\xEB, caf\xE9 \x80", FileEncoding::Windows1252,
                         "Zo\xC3\xAB, caf\xC3\xA9 \xE2\x82\xAC", "Zo\xEB, caf\xE9 \x80"},
        // Another program's UTF-8: its text fits the code page, so a save
        // writes Windows-1252.
        FileEncodingCase{"Utf8WithoutTheMark", "Zo\xC3\xAB", FileEncoding::Utf8, "Zo\xC3\xAB",
                         "Zo\xEB"},
        FileEncodingCase{"Utf8WithoutTheMarkBeyondTheCodePage", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
                         FileEncoding::Utf8, "\xC5\x81\xC3\xB3\x64\xC5\xBA",
                         "\xEF\xBB\xBF\xC5\x81\xC3\xB3\x64\xC5\xBA"},
        FileEncodingCase{"Utf8WithTheMark", "\xEF\xBB\xBFZo\xC3\xAB", FileEncoding::Utf8,
                         "Zo\xC3\xAB", "Zo\xEB"},
        // A UTF-8 sequence beside a byte that is none: the file is not UTF-8.
        FileEncodingCase{"Mixed", "Zo\xC3\xAB or Zo\xEB", FileEncoding::Windows1252,
                         "Zo\xC3\x83\xC2\xAB or Zo\xC3\xAB", "Zo\xC3\xAB or Zo\xEB"},
        // Letters of the code page that would read back as UTF-8 ("Ã«" is
        // the bytes of "ë") go out with the mark.
        FileEncodingCase{"LettersThatFormUtf8", "\xEF\xBB\xBF\xC3\x83\xC2\xAB",
                         FileEncoding::Utf8, "\xC3\x83\xC2\xAB",
                         "\xEF\xBB\xBF\xC3\x83\xC2\xAB"}),
    [](const testing::TestParamInfo<FileEncodingCase>& info) { return info.param.name; });

TEST(FileText, AFileIsUtf8WithoutTheMarkOnlyWithAMultiByteSequence) {
  EXPECT_FALSE(IsMultiByteUtf8(""));
  EXPECT_FALSE(IsMultiByteUtf8("ascii only"));
  EXPECT_TRUE(IsMultiByteUtf8("ascii then \xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsMultiByteUtf8("ascii then \xF0\x9F\x98"));  // cut short
  EXPECT_FALSE(IsMultiByteUtf8("\xC0\xAF"));                  // overlong
}

TEST(FileText, APlainFileThatBeginsWithTheMarkBytesIsReadAsUtf8) {
  // "ï»¿" written by another program in Windows-1252: read as the mark.
  const std::string file = "\xEF\xBB\xBFtext";
  EXPECT_TRUE(StartsWithUtf8Mark(file));
  EXPECT_EQ(FileTextToUtf8(file), "text");
  EXPECT_EQ(Utf8ToFileText(FileTextToUtf8(file)), "text");
}

TEST(FileText, InvalidUtf8AfterTheMarkIsHandedOnAsItIs) {
  const std::string file = "\xEF\xBB\xBF" "a\xFF\xC3(b";
  EXPECT_EQ(FileTextToUtf8(file), "a\xFF\xC3(b");
  // Not Windows-1252 either: written back the way it came.
  EXPECT_EQ(Utf8ToFileText(FileTextToUtf8(file)), file);
}

struct ValidityCase {
  const char* name;
  std::string bytes;
  bool valid;
};

class ValidityTable : public testing::TestWithParam<ValidityCase> {};

TEST_P(ValidityTable, TellsWellFormedUtf8) {
  EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ValidityTable,
    testing::Values(ValidityCase{"Ascii", "abc", true},
                    ValidityCase{"FourBytes", "\xF0\x9F\x98\x80", true},
                    ValidityCase{"Overlong", "\xC0\xAF", false},
                    // The lead bytes are right; only the value tells them overlong.
                    ValidityCase{"OverlongInThree", "\xE0\x80\xAF", false},
                    ValidityCase{"OverlongInFour", "\xF0\x80\x80\xAF", false},
                    ValidityCase{"Surrogate", "\xED\xA0\x80", false},
                    ValidityCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false},
                    ValidityCase{"Truncated", "\xE6\x9D", false},
                    ValidityCase{"LoneContinuation", "\x80", false},
                    // The edges of each range of lead bytes and of code points.
                    ValidityCase{"HighestAscii", "\x7F", true},
                    ValidityCase{"LowestOfTwoBytes", "\xC2\x80", true},
                    ValidityCase{"HighestOfTwoBytes", "\xDF\xBF", true},
                    ValidityCase{"LowestOfThreeBytes", "\xE0\xA0\x80", true},
                    ValidityCase{"LowestOfFourBytes", "\xF0\x90\x80\x80", true},
                    ValidityCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", true},
                    ValidityCase{"JustBeforeTheSurrogates", "\xED\x9F\xBF", true},
                    ValidityCase{"LastSurrogate", "\xED\xBF\xBF", false},
                    ValidityCase{"JustAfterTheSurrogates", "\xEE\x80\x80", true},
                    ValidityCase{"LeadC0", "\xC0\x80", false},
                    ValidityCase{"LeadC1", "\xC1\xBF", false},
                    ValidityCase{"LeadF5", "\xF5\x80\x80\x80", false},
                    ValidityCase{"LeadFF", "\xFF", false},
                    // Continuations are 10xxxxxx only.
                    ValidityCase{"LeadWhereAContinuationBelongs", "\xC3\xC3", false},
                    ValidityCase{"AsciiWhereAContinuationBelongs", "\xE6\x9D" "a", false},
                    ValidityCase{"ContinuationAfterACharacter", "\xC3\xA9\xA9", false},
                    ValidityCase{"TruncatedFourAtTheEnd", "a\xF0\x9F\x98", false}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return info.param.name; });

TEST(Utf8Cut, NeverSplitsASequence) {
  const std::string text = "a\xE6\x9D\xB1" "b";  // a, 東, b
  EXPECT_EQ(Utf8CutPoint(text, 1), 1u);
  EXPECT_EQ(Utf8CutPoint(text, 2), 1u);
  EXPECT_EQ(Utf8CutPoint(text, 3), 1u);
  EXPECT_EQ(Utf8CutPoint(text, 4), 4u);
  EXPECT_EQ(Utf8CutPoint(text, 99), 5u);
}

}  // namespace
