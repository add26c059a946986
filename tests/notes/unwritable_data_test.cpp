// A data directory that cannot be written, the modes of what a save creates,
// the flush of the directory, and the leftovers of saves cut short.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "notes_test_support.h"
#include "storage/fault_seam.h"

using storage::FileOp;
using storage::SetFileFaultHook;

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";
const std::string kApril = "VESPRDAT/MN19954.MDB";
const std::string kOldBytes = "059:30 AM Dentist\n";
const std::string kNewBytes = "059:30 AM Dentist\n0511:00 AM New note\n";

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class UnwritableDataTest : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    WriteFile(kMarch, kOldBytes);
    WriteFile(kApril, "019:00 AM April note\n");
    ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
    TypeNote();
  }
  void TearDown() override {
    SetFileFaultHook(nullptr);
    ::umask(oldMask_);
    NotesTest::TearDown();
  }

  // Saving is refused with the file and the reason, nothing on the disk
  // changed, the note kept; the other months can still be read.
  void ExpectToldKeptAndReadable(const FileResult& result, int error) {
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.fileName, kMarch);
    EXPECT_NE(result.error.find(kMarch), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(std::strerror(error)), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(kMarch), kOldBytes);
    EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
    EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note");

    // Reading goes on: April is read into a fresh store while March waits.
    NotesStore other;
    EmptyNotes(other);
    CalendarState april = state_;
    april.cursor.month = 4;
    EXPECT_TRUE(LoadMonthNotes(other, april, storage::kDefaultDataDirectory).ok);
    EXPECT_EQ(std::string(other.texts.text[0]), "9:00 AM April note");
  }

  void ExpectSavedOnceWritable() {
    SetFileFaultHook(nullptr);
    const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadFile(kMarch), kNewBytes);
  }

  mode_t oldMask_ = ::umask(022);
};

// Root writes through permission bits, so the seam stands in for the disk:
// no permission and a read-only mount refuse every new file, a full disk
// refuses the bytes.
TEST_F(UnwritableDataTest, NoPermission) {
  SetFileFaultHook([](FileOp op) { return op == FileOp::CreateTemporary ? EACCES : 0; });
  ExpectToldKeptAndReadable(SaveMonthNotes(store(), storage::kDefaultDataDirectory), EACCES);
  ExpectSavedOnceWritable();
}

TEST_F(UnwritableDataTest, ReadOnlyMount) {
  SetFileFaultHook(
      [](FileOp op) { return op == FileOp::CreateTemporary || op == FileOp::Remove ? EROFS : 0; });
  ExpectToldKeptAndReadable(SaveMonthNotes(store(), storage::kDefaultDataDirectory), EROFS);
  ExpectSavedOnceWritable();
}

TEST_F(UnwritableDataTest, FullDisk) {
  SetFileFaultHook([](FileOp op) { return op == FileOp::Write ? ENOSPC : 0; });
  ExpectToldKeptAndReadable(SaveMonthNotes(store(), storage::kDefaultDataDirectory), ENOSPC);
  // Saving again while the disk is still full changes nothing either.
  ExpectToldKeptAndReadable(SaveMonthNotes(store(), storage::kDefaultDataDirectory), ENOSPC);
  ExpectSavedOnceWritable();
}

TEST_F(UnwritableDataTest, PlainFileWhereTheDirectoryShouldBe) {
  std::filesystem::remove_all("VESPRDAT");
  WriteFile("VESPRDAT", "someone's file");
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("VESPRDAT"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("in the way"), std::string::npos) << result.error;
  EXPECT_EQ(ReadFile("VESPRDAT"), "someone's file");
  EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note");
  // Reading finds no months there, and says nothing is wrong.
  NotesStore other;
  EmptyNotes(other);
  EXPECT_TRUE(LoadMonthNotes(other, state_, storage::kDefaultDataDirectory).ok);

  std::filesystem::remove("VESPRDAT");
  EXPECT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), kNewBytes);
}

// Once the rename is done the new month is in the file, but not yet surely on
// the disk: the save is failed and the notes stay marked for the next one.
TEST_F(UnwritableDataTest, FailedFlushOfTheDirectoryIsAFailedSave) {
  SetFileFaultHook([](FileOp op) { return op == FileOp::SyncDirectory ? EIO : 0; });
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("directory"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(std::strerror(EIO)), std::string::npos) << result.error;
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
  EXPECT_EQ(ReadFile(kMarch), kNewBytes);
  ExpectSavedOnceWritable();
}

TEST_F(UnwritableDataTest, NewDirectoryIsTheOwnersAndEveryFileToo) {
  std::filesystem::remove_all("VESPRDAT");
  ::umask(0);  // even a permissive umask gives nothing to others
  ExpectSavedOnceWritable();
  EXPECT_EQ(ModeOf("VESPRDAT"), 0700u);
  EXPECT_EQ(ModeOf(kMarch), 0600u);
}

TEST_F(UnwritableDataTest, ExistingDirectoryKeepsItsModeAndFilesBecomeTheOwners) {
  std::filesystem::permissions("VESPRDAT", static_cast<std::filesystem::perms>(0751));
  ::chmod(kMarch.c_str(), 0644);
  ExpectSavedOnceWritable();
  EXPECT_EQ(ModeOf("VESPRDAT"), 0751u);
  EXPECT_EQ(ModeOf(kMarch), 0600u);
}

}  // namespace
