/*
 * Checks that both overloads of LoadDiaryText, into a DiaryTextBuffer and into a DiaryTextBlock,
 * give the same text for the same bytes on disk. A table of file contents runs once per overload:
 * each case writes a day file, loads it into a store filled with 'Q' and compares text, length,
 * file size and the shortened flag. A text ends at its first zero byte or after 63999 bytes,
 * whichever comes first. Separate tests cover missing files, unreadable ones and stores that hold
 * no zero byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "diary_test_support.h"

using namespace diary;

namespace {

// One row of the load table. The name becomes part of a test name, so it must be unique and hold
// only letters, digits and underscores.
struct LoadCase {
  const char* name;
  std::string file;      // the day file's bytes
  std::string expected;  // the text a read gives
  // True when the file holds bytes that expected leaves out, whether a zero byte or the length
  // limit ended the text.
  bool shortened;
};

// Overwrites a byte rather than inserting one, so the size stays the same; at must lie inside
// bytes. A zero at 9 of 10 bytes leaves a text of 9 and still counts as shortened.
std::string WithZeroAt(std::string bytes, std::size_t at) {
  bytes[at] = '\0';
  return bytes;
}

// The counter is an int because an unsigned char could never reach 256 and end the loop.
std::string AllBytesButZero() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// These stand above kLoadCases because globals of one source file are initialised in order and the
// table copies from them.
const std::string k40000 = DiaryTest::Text(40000);
const std::string k70000 = DiaryTest::Text(70000);

// Limits are tried from both sides: 32000 and 32001, then 63999 and 64000. Text(64000) ends in CR
// LF, as 63998 % 64 is 62 and 63999 % 64 is 63, so the cut there takes only the LF and leaves a
// bare CR. A zero at 65000 lies past the cut, so the length limit decides that case.
const LoadCase kLoadCases[] = {
    {"Empty", "", "", false},
    {"OneLineBreak", "\r\n", "\r\n", false},
    {"BareLineEnds", "a\nb\rc\r\n", "a\nb\rc\r\n", false},
    {"EveryByteButZero", AllBytesButZero(), AllBytesButZero(), false},
    {"Exactly32000", DiaryTest::Text(32000), DiaryTest::Text(32000), false},
    {"Just32001", DiaryTest::Text(32001), DiaryTest::Text(32001), false},
    // 32,000 bytes and then the other 8,000, in file order.
    {"Of40000", k40000, k40000, false},
    {"Longest63999", DiaryTest::Text(63999), DiaryTest::Text(63999), false},
    {"Of64000", DiaryTest::Text(64000), DiaryTest::Text(63999), true},
    {"Of70000", k70000, k70000.substr(0, 63999), true},
    {"ZeroByteInside", WithZeroAt(DiaryTest::Text(100), 40), DiaryTest::Text(40), true},
    {"ZeroByteFirst", WithZeroAt(DiaryTest::Text(10), 0), "", true},
    {"ZeroByteLast", WithZeroAt(DiaryTest::Text(10), 9), DiaryTest::Text(9), true},
    {"ZeroByteInSecondChunk", WithZeroAt(k40000, 35000), k40000.substr(0, 35000), true},
    {"ZeroByteBeyondTheText", WithZeroAt(k70000, 65000), k70000.substr(0, 63999), true},
};

enum class Way { CharByChar, Block };

class LoadDiaryTextTest : public DiaryTest,
                          public ::testing::WithParamInterface<std::tuple<LoadCase, Way>> {
 protected:
  // Reads path the way of the test into a store left dirty beforehand, so a
  // missing terminator or a stale byte would show.
  DiaryLoad Load(const std::string& path, std::string& text) {
    if (std::get<1>(GetParam()) == Way::CharByChar) {
      auto buffer = std::make_unique<DiaryTextBuffer>();
      std::memset(buffer->text, 'Q', sizeof buffer->text);
      const DiaryLoad load = LoadDiaryText(path, *buffer);
      text = std::string(DiaryText(*buffer));
      // strlen finds the first zero in the store, so equal lengths show that the terminator
      // directly follows the text.
      EXPECT_EQ(text.size(), std::strlen(buffer->text));
      return load;
    }
    auto block = std::make_unique<DiaryTextBlock>();
    std::memset(block->text, 'Q', sizeof block->text);
    const DiaryLoad load = LoadDiaryText(path, *block);
    text = std::string(DiaryText(*block));
    EXPECT_EQ(block->text[text.size()], '\0');
    return load;
  }
};

// A shortened text is still a successful read with no error. The fields count different things:
// for ZeroByteInside, fileSize is 100 and length is 40.
TEST_P(LoadDiaryTextTest, GivesTheTextAndSaysWhenTheFileHoldsMore) {
  const LoadCase& c = std::get<0>(GetParam());
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  WriteFile(path, c.file);
  std::string text;
  const DiaryLoad load = Load(path, text);
  EXPECT_EQ(load.status, DiaryReadStatus::Read);
  EXPECT_EQ(text.size(), c.expected.size());
  EXPECT_TRUE(text == c.expected);
  EXPECT_EQ(load.length, static_cast<int32_t>(c.expected.size()));
  EXPECT_EQ(load.shortened, c.shortened);
  EXPECT_EQ(load.fileSize, static_cast<int64_t>(c.file.size()));
  EXPECT_TRUE(load.error.empty());
}

// Combine pairs each row with both overloads, and the suffix keeps the pair's names apart, as in
// Of40000_Chars and Of40000_Block.
INSTANTIATE_TEST_SUITE_P(Files, LoadDiaryTextTest,
                         ::testing::Combine(::testing::ValuesIn(kLoadCases),
                                            ::testing::Values(Way::CharByChar, Way::Block)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Way::Block ? "_Block" : "_Chars");
                         });

using LoadProblemTest = DiaryTest;

TEST_F(LoadProblemTest, MissingFileOrDirectoryIsTheEmptyText) {
  // SetUp makes only the root, so Data() does not exist for either path. The loads must not create
  // it, or the plain file written further down could not take its place.
  const std::string paths[] = {MakeDiaryFileName(Data(), {1995, 1, 5}),
                               MakeDiaryFileName(Data() + "/nothing", {1995, 1, 5})};
  for (const std::string& path : paths) {
    auto buffer = std::make_unique<DiaryTextBuffer>();
    std::memset(buffer->text, 'Q', sizeof buffer->text);
    const DiaryLoad chars = LoadDiaryText(path, *buffer);
    EXPECT_EQ(chars.status, DiaryReadStatus::Missing);
    EXPECT_EQ(DiaryText(*buffer), "");
    auto block = std::make_unique<DiaryTextBlock>();
    std::memset(block->text, 'Q', sizeof block->text);
    const DiaryLoad blocks = LoadDiaryText(path, *block);
    EXPECT_EQ(blocks.status, DiaryReadStatus::Missing);
    EXPECT_EQ(DiaryText(*block), "");
    EXPECT_FALSE(chars.shortened || blocks.shortened);
  }
  // A plain file where the data directory should be holds no days either.
  WriteFile(Data(), "not a directory");
  auto block = std::make_unique<DiaryTextBlock>();
  EXPECT_EQ(LoadDiaryText(MakeDiaryFileName(Data(), {1995, 1, 5}), *block).status,
            DiaryReadStatus::Missing);
}

// Root reads any file, so a directory stands for a file that cannot be read.
TEST_F(LoadProblemTest, UnreadableFileIsToldWithItsName) {
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  // Creates Data() as well as a directory under the day file's own name. Something is there, so
  // the status has to be Failed and not Missing.
  std::filesystem::create_directories(path);
  auto buffer = std::make_unique<DiaryTextBuffer>();
  const DiaryLoad chars = LoadDiaryText(path, *buffer);
  EXPECT_EQ(chars.status, DiaryReadStatus::Failed);
  EXPECT_NE(chars.error.find(path), std::string::npos) << chars.error;
  EXPECT_EQ(DiaryText(*buffer), "");
  auto block = std::make_unique<DiaryTextBlock>();
  const DiaryLoad blocks = LoadDiaryText(path, *block);
  EXPECT_EQ(blocks.status, DiaryReadStatus::Failed);
  EXPECT_NE(blocks.error.find(path), std::string::npos) << blocks.error;
  EXPECT_EQ(DiaryText(*block), "");
}

// With no zero anywhere in the store, only the cap at kLongestDiaryText can end the view.
TEST(DiaryTextViewTest, NeverReadsPastTheStoreWithoutAZeroByte) {
  auto block = std::make_unique<DiaryTextBlock>();
  std::memset(block->text, 'x', sizeof block->text);
  EXPECT_EQ(DiaryText(*block).size(), static_cast<std::size_t>(kLongestDiaryText));
  auto buffer = std::make_unique<DiaryTextBuffer>();
  std::memset(buffer->text, 'x', sizeof buffer->text);
  EXPECT_EQ(DiaryText(*buffer).size(), static_cast<std::size_t>(kLongestDiaryText));
}

}  // namespace
