// Every operation a diary save makes fails in turn, with each error a disk
// gives: the old day file stays whole, the failure is told with the file's
// name, the text is still there to save again, and it is saved once the
// fault is gone. Also the modes of what a save creates.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "diary_test_support.h"
#include "storage/fault_seam.h"

using namespace diary;

namespace {

constexpr int kErrors[] = {ENOSPC, EIO, EACCES, EROFS};

// Records the operations of an undisturbed save through the fault hook, then repeats the save for
// each pair of operation and error with that one operation failing. The hook outlives the call
// that sets it, so it has to be taken away again.
class DiarySaveFaultWalkTest : public DiaryTest {
 protected:
  void TearDown() override {
    // The hooks set here hold references to locals, which are gone once a test has ended.
    storage::SetFileFaultHook(nullptr);
    DiaryTest::TearDown();
  }

  // Returns the operations of a successful save in call order; the hook answers 0, which lets each
  // one go ahead. Walk uses positions in this list as the places to fail, so both start from the
  // same files.
  std::vector<storage::FileOp> OperationsOfASave(const std::string& path, const std::string& old,
                                                 const std::string& text) {
    std::filesystem::remove_all(Data());
    if (!old.empty()) WriteFile(path, old);
    std::vector<storage::FileOp> ops;
    storage::SetFileFaultHook([&ops](storage::FileOp op) {
      ops.push_back(op);
      return 0;
    });
    EXPECT_TRUE(SaveDiaryText(path, text).ok);
    storage::SetFileFaultHook(nullptr);
    return ops;
  }

  // old empty: the day had no file; text empty: the save removes the file.
  void Walk(const std::string& old, const std::string& text) {
    const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
    const std::vector<storage::FileOp> ops = OperationsOfASave(path, old, text);
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(ops.empty());
    for (std::size_t n = 0; n < ops.size(); ++n) {
      for (const int error : kErrors) {
        SCOPED_TRACE("operation " + std::to_string(n + 1) + " of " + std::to_string(ops.size()) +
                     " (FileOp " + std::to_string(static_cast<int>(ops[n])) + ") fails with " +
                     std::strerror(error));
        // The round before ended with a saved or removed day, so the starting files are laid out
        // anew.
        std::filesystem::remove_all(Data());
        if (!old.empty()) WriteFile(path, old);
        // What the diary window holds and hands to the save again.
        const std::string typed = text;
        std::size_t seen = 0;
        // Fails only the call at index n: with n = 2 the first two calls get 0, the third gets the
        // error and later ones get 0 again, so cleaning up after the failure is not disturbed.
        storage::SetFileFaultHook(
            [&seen, n, error](storage::FileOp) { return seen++ == n ? error : 0; });
        const DiarySave save = SaveDiaryText(path, typed);
        storage::SetFileFaultHook(nullptr);

        EXPECT_FALSE(save.ok);
        EXPECT_EQ(save.fileName, path);
        EXPECT_NE(save.error.find(path), std::string::npos) << save.error;
        EXPECT_NE(save.error.find(std::strerror(error)), std::string::npos) << save.error;
        // The directory sync comes after the rename, so the new text is already in place although
        // the save reports failure. A failure at any earlier step must leave the old file, or
        // none.
        const bool renamed = ops[n] == storage::FileOp::SyncDirectory;
        if (renamed) {
          EXPECT_TRUE(ReadFile(path) == text);
        } else if (old.empty()) {
          EXPECT_FALSE(Exists(path));
        } else {
          EXPECT_TRUE(ReadFile(path) == old);
        }
        EXPECT_EQ(FilesInData(), old.empty() && !renamed ? 0 : 1) << "a temporary file stayed";
        EXPECT_TRUE(typed == text);

        const DiarySave again = SaveDiaryText(path, typed);
        EXPECT_TRUE(again.ok) << again.error;
        if (text.empty()) {
          EXPECT_FALSE(Exists(path));
        } else {
          EXPECT_TRUE(ReadFile(path) == text);
        }
        EXPECT_EQ(FilesInData(), text.empty() ? 0 : 1);
      }
    }
  }
};

TEST_F(DiarySaveFaultWalkTest, EveryOperationOfASaveOverAnOldDay) {
  Walk(Text(5000, 'o'), Text(40000, 'n'));
}

TEST_F(DiarySaveFaultWalkTest, EveryOperationOfTheFirstSaveIntoANewDirectory) {
  Walk("", Text(300, 'n'));
}

TEST_F(DiarySaveFaultWalkTest, EveryOperationOfTheRemovalOfAnEmptiedDay) {
  Walk(Text(5000, 'o'), "");
}

TEST_F(DiarySaveFaultWalkTest, ASaveMakesTheOperationsInTheirOrder) {
  using storage::FileOp;
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  const std::vector<FileOp> expected = {
      FileOp::CreateDirectory, FileOp::CreateTemporary, FileOp::Write,        FileOp::Sync,
      FileOp::Close,           FileOp::Rename,          FileOp::SyncDirectory};
  EXPECT_EQ(OperationsOfASave(path, Text(10), Text(20)), expected);
  EXPECT_EQ(OperationsOfASave(path, Text(10), ""), std::vector<FileOp>{FileOp::Remove});
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Drops the file type bits, so the result compares with plain octal modes.
  return info.st_mode & 07777;
}

TEST_F(DiarySaveFaultWalkTest, NewDirectoryAndEveryDayFileAreTheOwnersOnly) {
  const mode_t old = ::umask(0);  // even a permissive umask gives nothing to others
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  const DiarySave save = SaveDiaryText(path, "private");
  ::umask(old);
  // Checked only after the umask is put back, since a failed ASSERT leaves the test at once and
  // the open umask would stay for later tests.
  ASSERT_TRUE(save.ok) << save.error;
  EXPECT_EQ(ModeOf(Data()), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST_F(DiarySaveFaultWalkTest, ExistingDirectoryKeepsItsMode) {
  const std::string path = MakeDiaryFileName(Data(), {1995, 1, 5});
  WriteFile(path, "old");
  ::chmod(Data().c_str(), 0750);
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(SaveDiaryText(path, "new").ok);
  EXPECT_EQ(ModeOf(Data()), 0750u);
  // The 0644 of the old file is not carried over, because the save renames a newly created
  // temporary into its place.
  EXPECT_EQ(ModeOf(path), 0600u);
}

}  // namespace
