/*
 * Checks that SaveDiaryText writes a text byte for byte, removes the day file for an empty text,
 * and otherwise leaves a whole file behind when it refuses or fails. Table cases save, load
 * through both stores and save again; refused texts and injected disk faults run against a file
 * with known old bytes. Faults come through a hook that stays set until it is cleared, so each
 * test that sets one must reset it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "diary_test_support.h"
#include "storage/fault_seam.h"

using namespace diary;
using storage::FileOp;
using storage::SetFileFaultHook;

namespace {

using SaveDiaryTextTest = DiaryTest;

// One text that must survive saving and loading unchanged. None is empty, since saving an empty
// text leaves no file to compare.
struct SaveCase {
  const char* name;
  std::string text;
};

// Byte values run downwards here, from 255 to 1; zero is left out because a save refuses it.
std::string AllBytesButZero() {
  std::string bytes;
  for (int b = 255; b >= 1; --b) bytes += static_cast<char>(b);
  return bytes;
}

// Each style of line end has a row, so turning a lone LF or CR into CR LF would show. Longest has
// 63999 bytes, the most a save accepts; one more is refused in RefusedTextTest.
const SaveCase kSaveCases[] = {
    {"OneLineBreak", "\r\n"},
    {"CrLfKept", "Dear diary,\r\nrain again.\r\n\r\nMore tomorrow."},
    {"BareLf", "one\ntwo\n"},
    {"BareCr", "one\rtwo\r"},
    {"LfCr", "\n\r\n\r"},
    {"EveryByteButZero", AllBytesButZero()},
    {"Of40000", DiaryTest::Text(40000)},
    {"Longest", DiaryTest::Text(63999, 'k')},
    {"TrailingBlanks", "  spaced  "},
};

class SaveCaseTest : public DiaryTest, public ::testing::WithParamInterface<SaveCase> {};

// What is saved is the file byte for byte, and an unedited load and save
// (either way of reading) leaves the file identical.
TEST_P(SaveCaseTest, SavedBytesAreTheTextAndRoundTripUnchanged) {
  const std::string& text = GetParam().text;
  const std::string path = MakeDiaryFileName(Data(), {1995, 12, 25});
  // The data directory does not exist yet, so this first save also creates it.
  const DiarySave save = SaveDiaryText(path, text);
  ASSERT_TRUE(save.ok) << save.error;
  EXPECT_EQ(save.fileName, path);
  EXPECT_TRUE(ReadFile(path) == text);

  auto buffer = std::make_unique<DiaryTextBuffer>();
  const DiaryLoad chars = LoadDiaryText(path, *buffer);
  EXPECT_FALSE(chars.shortened);
  // Saves through the overload that takes the buffer itself; the block below goes through the view
  // from DiaryText instead. The file is compared after each save, so the second load starts from
  // bytes already known to be right.
  ASSERT_TRUE(SaveDiaryText(path, *buffer).ok);
  EXPECT_TRUE(ReadFile(path) == text);

  auto block = std::make_unique<DiaryTextBlock>();
  const DiaryLoad blocks = LoadDiaryText(path, *block);
  EXPECT_FALSE(blocks.shortened);
  ASSERT_TRUE(SaveDiaryText(path, DiaryText(*block)).ok);
  EXPECT_TRUE(ReadFile(path) == text);
  EXPECT_EQ(FilesInData(), 1);  // no temporary file left beside it
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveCaseTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first assertion guards the premise: with the directory already there, the save would prove
// nothing about creating it.
TEST_F(SaveDiaryTextTest, CreatesTheDataDirectory) {
  ASSERT_FALSE(Exists(Data()));
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  ASSERT_TRUE(SaveDiaryText(path, "x").ok);
  EXPECT_EQ(ReadFile(path), "x");
}

// No file and an empty text mean the same day: loading a missing file gives the empty text, so
// saving that text must not leave a file of zero bytes.
TEST_F(SaveDiaryTextTest, EmptyTextRemovesTheFileAndLeavesNone) {
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  WriteFile(path, "old text");
  const DiarySave save = SaveDiaryText(path, "");
  ASSERT_TRUE(save.ok) << save.error;
  EXPECT_FALSE(Exists(path));
  auto buffer = std::make_unique<DiaryTextBuffer>();
  EXPECT_EQ(LoadDiaryText(path, *buffer).status, DiaryReadStatus::Missing);
  EXPECT_EQ(DiaryText(*buffer), "");

  // An empty text for a day without a file leaves none, and needs no directory.
  EXPECT_TRUE(SaveDiaryText(path, "").ok);
  EXPECT_FALSE(Exists(path));
  // This directory is a sibling of Data() inside the test's root, so TearDown would remove it even
  // if a save wrongly created it.
  const std::string elsewhere = MakeDiaryFileName(Data() + "-none", {1995, 1, 5});
  EXPECT_TRUE(SaveDiaryText(elsewhere, "").ok);
  EXPECT_FALSE(Exists(Data() + "-none"));
}

TEST_F(SaveDiaryTextTest, EmptyBufferRemovesTheFile) {
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  WriteFile(path, "old text");
  auto buffer = std::make_unique<DiaryTextBuffer>();
  // A zero in the first byte makes the buffer's text empty, which must lead to removal just as an
  // empty string does.
  std::memset(buffer->text, 0, sizeof buffer->text);
  ASSERT_TRUE(SaveDiaryText(path, *buffer).ok);
  EXPECT_FALSE(Exists(path));
}

// A text that a save must turn down; why is a fragment the error message has to contain.
struct RefusedCase {
  const char* name;
  std::string text;
  const char* why;
};

class RefusedTextTest : public DiaryTest, public ::testing::WithParamInterface<RefusedCase> {};

// Cutting would lose what the user typed; the window is told instead.
TEST_P(RefusedTextTest, IsToldAndLeavesTheOldFile) {
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  WriteFile(path, "old text");
  const DiarySave save = SaveDiaryText(path, GetParam().text);
  EXPECT_FALSE(save.ok);
  EXPECT_NE(save.error.find(path), std::string::npos) << save.error;
  EXPECT_NE(save.error.find(GetParam().why), std::string::npos) << save.error;
  // The refusal has to come before the day file is touched, or the old text would be gone with
  // nothing in its place.
  EXPECT_EQ(ReadFile(path), "old text");
}

// The string needs its explicit length of 3: built from the literal alone it would end at the zero
// and be the valid text "a". Text(64000) is one byte over the limit, and the message must give
// that size.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedTextTest,
                         ::testing::Values(RefusedCase{"TooLong", DiaryTest::Text(64000), "64000"},
                                           RefusedCase{"ZeroByte", std::string("a\0b", 3),
                                                       "zero byte"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain file sits where the data directory belongs, so the directory cannot be made. The save
// must report this without replacing that file.
TEST_F(SaveDiaryTextTest, DirectoryInTheWayIsTold) {
  WriteFile(Data(), "a plain file");
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  const DiarySave save = SaveDiaryText(path, "text");
  EXPECT_FALSE(save.ok);
  EXPECT_EQ(save.fileName, path);
  EXPECT_NE(save.error.find(path), std::string::npos) << save.error;
  EXPECT_EQ(ReadFile(Data()), "a plain file");
}

// A directory in the file's place can be neither replaced nor removed like a
// file: both failures are told and leave it as it was.
TEST_F(SaveDiaryTextTest, FailedWriteOrRemovalIsToldAndLeavesTheOldOneWhole) {
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  std::filesystem::create_directories(path);
  // The file inside keeps the directory from being empty; an empty one could be deleted by calls
  // such as std::filesystem::remove.
  WriteFile(path + "/inside", "kept");
  const DiarySave write = SaveDiaryText(path, "new text");
  EXPECT_FALSE(write.ok);
  EXPECT_NE(write.error.find(path), std::string::npos) << write.error;
  const DiarySave removal = SaveDiaryText(path, "");
  EXPECT_FALSE(removal.ok);
  EXPECT_NE(removal.error.find(path), std::string::npos) << removal.error;
  EXPECT_EQ(ReadFile(path + "/inside"), "kept");
  // The count does not descend into directories, so the 1 is the directory named like the day
  // file, and a leftover temporary file would make it 2.
  EXPECT_EQ(FilesInData(), 1);
}

// One step of a save to break; failing names the operation that reports an error.
struct FaultCase {
  const char* name;
  storage::FileOp failing;
  bool emptyText;  // a removal rather than a write
};

class SaveFaultTest : public DiaryTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  // Clears the hook even if the test body ends early; left set, it would make saves in later tests
  // fail.
  void TearDown() override {
    storage::SetFileFaultHook(nullptr);
    DiaryTest::TearDown();
  }
};

// A full or failing disk at any step of a save: told, with the file's name,
// and the day file still holds its old bytes (or, when only the directory
// flush after the rename failed, the new ones) whole; no temporary file stays.
TEST_P(SaveFaultTest, IsToldAndLeavesAWholeFile) {
  const FaultCase& c = GetParam();
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  // Old and new texts differ in both size and seed, so a partly written or mixed file matches
  // neither.
  const std::string old = Text(5000, 'o');
  const std::string text = Text(40000, 'n');
  WriteFile(path, old);
  // The hook is asked about each operation: a nonzero errno value makes that step fail, 0 lets it
  // go ahead.
  storage::SetFileFaultHook([&c](storage::FileOp op) { return op == c.failing ? ENOSPC : 0; });
  const DiarySave save = SaveDiaryText(path, c.emptyText ? std::string() : text);
  storage::SetFileFaultHook(nullptr);
  EXPECT_FALSE(save.ok);
  EXPECT_EQ(save.fileName, path);
  EXPECT_NE(save.error.find(path), std::string::npos) << save.error;
  const std::string now = ReadFile(path);
  // By this step the rename has already put the new text in place, yet the save still reports
  // failure. The other faults strike before the day file changes.
  if (c.failing == storage::FileOp::SyncDirectory) {
    EXPECT_TRUE(now == text);
  } else {
    EXPECT_TRUE(now == old);
  }
  EXPECT_EQ(FilesInData(), 1);
}

// Remove is the only row with emptyText set, because it targets the removal of the day file, which
// a save with text does not ask for.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(FaultCase{"CreateTemporary", storage::FileOp::CreateTemporary, false},
                      FaultCase{"Write", storage::FileOp::Write, false},
                      FaultCase{"Sync", storage::FileOp::Sync, false},
                      FaultCase{"Close", storage::FileOp::Close, false},
                      FaultCase{"Rename", storage::FileOp::Rename, false},
                      FaultCase{"SyncDirectory", storage::FileOp::SyncDirectory, false},
                      FaultCase{"Remove", storage::FileOp::Remove, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The directory is absent at the start, so the save has to create it and meets the fault. This
// fixture does not reset the hook in TearDown, hence the reset right after the save.
TEST_F(SaveDiaryTextTest, DataDirectoryThatCannotBeMadeIsTold) {
  storage::SetFileFaultHook(
      [](storage::FileOp op) { return op == storage::FileOp::CreateDirectory ? EACCES : 0; });
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  const DiarySave save = SaveDiaryText(path, "text");
  storage::SetFileFaultHook(nullptr);
  EXPECT_FALSE(save.ok);
  EXPECT_NE(save.error.find(path), std::string::npos) << save.error;
  EXPECT_FALSE(Exists(path));
}

}  // namespace
