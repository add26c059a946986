#include <gtest/gtest.h>

#include <filesystem>

#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";
const std::string kOldBytes = "059:30 AM Dentist\n0610:00 AM Gym\n";

class SaveFailureTest : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    WriteFile(kMarch, kOldBytes);
    LoadMonthNotes(store(), state_);
    EntryBuffers entry;
    SetEntryTime(entry, "11:00 AM");
    SetEntryNote(entry, "New note");
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
    MarkNotesChanged(store(), 1995, 3);
  }

  void ExpectFailedAndEmptied(const SaveResult& result) {
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.fileName, kMarch);
    EXPECT_FALSE(result.error.empty());
    // The callers go on as after any save: no marker, an empty store.
    EXPECT_EQ(store().notesChangedMonth, 0);
    EXPECT_EQ(store().lastTextIndex, -1);
    EXPECT_EQ(LiveNotes(), 0);
  }
};

// Root ignores permission bits, so the temporary file is blocked by a
// directory standing where it must be created.
TEST_F(SaveFailureTest, BlockedTemporaryFileLeavesTheOldFileWhole) {
  std::filesystem::create_directory(kMarch + ".tmp");
  const SaveResult result = SaveMonthNotes(store());
  ExpectFailedAndEmptied(result);
  EXPECT_NE(result.error.find(kMarch + ".tmp"), std::string::npos) << result.error;
  EXPECT_EQ(ReadFile(kMarch), kOldBytes);
}

TEST_F(SaveFailureTest, DirectoryInPlaceOfTheFileIsReported) {
  std::filesystem::remove(kMarch);
  std::filesystem::create_directories(kMarch + "/inside");
  const SaveResult result = SaveMonthNotes(store());
  ExpectFailedAndEmptied(result);
  EXPECT_TRUE(std::filesystem::is_directory(kMarch + "/inside"));
  EXPECT_FALSE(Exists(kMarch + ".tmp"));
}

TEST_F(SaveFailureTest, DataDirectoryThatIsAFileIsReported) {
  std::filesystem::remove_all("VESPRDAT");
  WriteFile("VESPRDAT", "not a directory");
  const SaveResult result = SaveMonthNotes(store());
  ExpectFailedAndEmptied(result);
  EXPECT_EQ(ReadFile("VESPRDAT"), "not a directory");
}

TEST_F(SaveFailureTest, SuccessReplacesTheFile) {
  const SaveResult result = SaveMonthNotes(store());
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM Dentist\n0511:00 AM New note\n0610:00 AM Gym\n");
}

TEST_F(SaveFailureTest, CreatesTheDataDirectoryOnDemand) {
  std::filesystem::remove_all("VESPRDAT");
  const SaveResult result = SaveMonthNotes(store());
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM Dentist\n0511:00 AM New note\n0610:00 AM Gym\n");
}

}  // namespace
