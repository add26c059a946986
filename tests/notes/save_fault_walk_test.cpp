// Every operation a notes save makes on the disk fails in turn, with each
// error a disk gives: the old file stays whole, the failure is told with the
// file's name, the notes stay in memory, and they are saved once the fault
// is gone. (The way SQLite walks its I/O errors.)
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "notes_test_support.h"
#include "storage/fault_seam.h"

using storage::FileOp;
using storage::SetFileFaultHook;

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";
const std::string kOldBytes = "059:30 AM Dentist\n0610:00 AM Gym\n";
const std::string kNewBytes = "059:30 AM Dentist\n0511:00 AM New note\n0610:00 AM Gym\n";
constexpr int kErrors[] = {ENOSPC, EIO, EACCES, EROFS};

class SaveFaultWalkTest : public NotesTest {
 protected:
  void TearDown() override {
    SetFileFaultHook(nullptr);
    NotesTest::TearDown();
  }

  // The month as the user left it: read from its file (when there is one),
  // one note typed since.
  void Prepare(bool withOldFile) {
    std::filesystem::remove_all("VESPRDAT");
    if (withOldFile) WriteFile(kMarch, kOldBytes);
    ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
    EntryBuffers entry;
    SetEntryTime(entry, "11:00 AM");
    SetEntryNote(entry, "New note");
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
    MarkNotesChanged(store(), {1995, 3});
  }

  // The operations of one save, in order, as the seam sees them.
  std::vector<FileOp> OperationsOfASave(bool withOldFile) {
    Prepare(withOldFile);
    std::vector<FileOp> ops;
    SetFileFaultHook([&ops](FileOp op) {
      ops.push_back(op);
      return 0;
    });
    EXPECT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
    SetFileFaultHook(nullptr);
    return ops;
  }

  int DataFiles() const {
    int count = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("VESPRDAT", ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++count;
    return count;
  }

  void Walk(bool withOldFile) {
    const std::vector<FileOp> ops = OperationsOfASave(withOldFile);
    ASSERT_GE(ops.size(), 7u) << "a save creates the directory, then creates, writes, syncs, "
                                 "closes and renames a temporary file and syncs the directory";
    for (std::size_t n = 0; n < ops.size(); ++n) {
      for (const int error : kErrors) {
        SCOPED_TRACE("operation " + std::to_string(n + 1) + " of " + std::to_string(ops.size()) +
                     " (FileOp " + std::to_string(static_cast<int>(ops[n])) + ") fails with " +
                     std::strerror(error));
        Prepare(withOldFile);
        std::size_t seen = 0;
        SetFileFaultHook([&seen, n, error](FileOp) { return seen++ == n ? error : 0; });
        const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
        SetFileFaultHook(nullptr);

        // Told: which file, and the system's reason.
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.fileName, kMarch);
        EXPECT_NE(result.error.find(std::strerror(error)), std::string::npos) << result.error;
        // The old file whole; only a failed flush of the directory after the
        // rename leaves the new one, whole as well.
        const bool renamed = ops[n] == FileOp::SyncDirectory;
        const std::string newBytes = withOldFile ? kNewBytes : "0511:00 AM New note\n";
        if (renamed) {
          EXPECT_EQ(ReadFile(kMarch), newBytes);
        } else if (withOldFile) {
          EXPECT_EQ(ReadFile(kMarch), kOldBytes);
        } else {
          EXPECT_FALSE(Exists(kMarch));
        }
        EXPECT_EQ(DataFiles(), withOldFile || renamed ? 1 : 0) << "a temporary file stayed";
        // Still in memory, still to be saved.
        EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
        EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note");
        EXPECT_EQ(LiveNotes(), withOldFile ? 3 : 1);

        const FileResult again = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
        EXPECT_TRUE(again.ok) << again.error;
        EXPECT_EQ(ReadFile(kMarch), newBytes);
        EXPECT_FALSE(NotesChanged(store()));
        EXPECT_EQ(DataFiles(), 1);
      }
    }
  }
};

TEST_F(SaveFaultWalkTest, EveryOperationOfASaveOverAnOldFile) {
  Walk(true);
}

TEST_F(SaveFaultWalkTest, EveryOperationOfTheFirstSaveIntoANewDirectory) {
  Walk(false);
}

TEST_F(SaveFaultWalkTest, ASaveMakesTheOperationsInTheirOrder) {
  const std::vector<FileOp> ops = OperationsOfASave(true);
  const std::vector<FileOp> expected = {
      FileOp::CreateDirectory, FileOp::CreateTemporary, FileOp::Write,        FileOp::Sync,
      FileOp::Close,           FileOp::Rename,          FileOp::SyncDirectory};
  EXPECT_EQ(ops, expected);
}

}  // namespace
