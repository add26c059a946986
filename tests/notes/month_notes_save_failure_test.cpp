#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";
const std::string kOldBytes = "059:30 AM Dentist\n0610:00 AM Gym\n";
const std::string kNewBytes = "059:30 AM Dentist\n0511:00 AM New note\n0610:00 AM Gym\n";

// A month of two notes read from its file, one note typed since.
class SaveFailureTest : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    WriteFile(kMarch, kOldBytes);
    ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
    TypeNote();
  }

  // The save was refused and told, and every note is still in memory, marked
  // as changed, so that the next save can write it.
  void ExpectFailedAndKept(const FileResult& result) {
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.fileName, kMarch);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
    EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note");
    EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Dentist");
    EXPECT_EQ(LiveNotes(), 3);
  }

  void ExpectSavedOnceTheFaultIsGone() {
    const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadFile(kMarch), kNewBytes);
    EXPECT_FALSE(NotesChanged(store()));
  }
};

TEST_F(SaveFailureTest, DirectoryInPlaceOfTheFileIsReported) {
  std::filesystem::remove(kMarch);
  std::filesystem::create_directories(kMarch + "/inside");
  ExpectFailedAndKept(SaveMonthNotes(store(), storage::kDefaultDataDirectory));
  EXPECT_TRUE(std::filesystem::is_directory(kMarch + "/inside"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("VESPRDAT")) ++entries;
  EXPECT_EQ(entries, 1) << "a temporary file was left behind";

  // The file is back as it was: nothing to take in from it.
  std::filesystem::remove_all(kMarch);
  WriteFile(kMarch, kOldBytes);
  ExpectSavedOnceTheFaultIsGone();
}

TEST_F(SaveFailureTest, DataDirectoryThatIsAFileIsReported) {
  std::filesystem::remove_all("VESPRDAT");
  WriteFile("VESPRDAT", "not a directory");
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  ExpectFailedAndKept(result);
  EXPECT_NE(result.error.find("VESPRDAT"), std::string::npos) << result.error;
  EXPECT_EQ(ReadFile("VESPRDAT"), "not a directory");

  std::filesystem::remove("VESPRDAT");
  const FileResult again = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_TRUE(again.ok) << again.error;
  EXPECT_EQ(ReadFile(kMarch), kNewBytes);
}

TEST_F(SaveFailureTest, LeftoverTemporaryFilesDoNotStandInTheWay) {
  WriteFile(kMarch + ".tmp", "left by a crash");
  std::filesystem::create_directory(kMarch + ".tmp-XXXXXX");
  ExpectSavedOnceTheFaultIsGone();
  EXPECT_EQ(ReadFile(kMarch + ".tmp"), "left by a crash");
}

TEST_F(SaveFailureTest, SuccessReplacesTheFileAndKeepsTheNotes) {
  ExpectSavedOnceTheFaultIsGone();
  EXPECT_EQ(LiveNotes(), 3);
}

TEST_F(SaveFailureTest, CreatesTheDataDirectoryOnDemand) {
  std::filesystem::remove_all("VESPRDAT");
  ExpectSavedOnceTheFaultIsGone();
}

// A month whose file is there but cannot be read is never saved over: the
// save is refused until the file can be read, and then its notes are kept
// beside the ones typed since.
class UnreadableMonthTest : public SaveFailureTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    // Root reads any file, so a directory stands for a file that cannot be read.
    std::filesystem::create_directories(kMarch);
    ASSERT_FALSE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
    TypeNote();
  }
};

TEST_F(UnreadableMonthTest, SaveIsRefusedAndNothingIsWritten) {
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(kMarch), std::string::npos) << result.error;
  EXPECT_TRUE(std::filesystem::is_directory(kMarch));
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
  EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note");
}

TEST_F(UnreadableMonthTest, ReadableAgainKeepsTheFileNotesAndTheTypedOnes) {
  ASSERT_FALSE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  std::filesystem::remove(kMarch);
  // The slot typed into keeps the typed note; the file's other notes stay.
  WriteFile(kMarch, "059:30 AM Dentist\n0511:00 AM Old note\n0610:00 AM Gym\n");
  ExpectSavedOnceTheFaultIsGone();
  EXPECT_FALSE(store().unreadableMonth);
}

// Once the file can be read again, what it holds and what it is saved as.
struct ReadableAgainCase {
  const char* name;
  std::string file;   // the month file once it can be read
  std::string saved;  // the file after the save
};

class ReadableAgainTest : public UnreadableMonthTest,
                          public ::testing::WithParamInterface<ReadableAgainCase> {};

// The slot typed into (11:00 AM on the 5th) keeps the typed note, however the
// file fills it; the file's other notes stay.
TEST_P(ReadableAgainTest, KeepsTheFileNotesUnderTheTypedOne) {
  const ReadableAgainCase& c = GetParam();
  ASSERT_FALSE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  std::filesystem::remove(kMarch);
  WriteFile(kMarch, c.file);
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadFile(kMarch), c.saved) << c.name;
  EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note") << c.name;
  EXPECT_FALSE(store().unreadableMonth);
  EXPECT_FALSE(NotesChanged(store()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadableAgainTest,
    ::testing::Values(
        ReadableAgainCase{"typed slot alone", "0511:00 AM Old note\n", "0511:00 AM New note\n"},
        ReadableAgainCase{"typed slot twice", "0511:00 AM Old\n0511:02 AM Older\n",
                          "0511:00 AM New note\n"},
        ReadableAgainCase{"another minute of the typed slot", "0511:04 AM Near\n",
                          "0511:00 AM New note\n"},
        ReadableAgainCase{"same time on another day", "0611:00 AM Other day\n0511:00 AM Old\n",
                          "0511:00 AM New note\n0611:00 AM Other day\n"},
        ReadableAgainCase{"neighbouring slots", "0510:55 AM Before\n0511:05 AM After\n",
                          "0510:55 AM Before\n0511:00 AM New note\n0511:05 AM After\n"},
        ReadableAgainCase{"empty file", "", "0511:00 AM New note\n"}),
    [](const ::testing::TestParamInfo<ReadableAgainCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(UnreadableMonthTest, AFileGoneSinceIsWrittenAfresh) {
  std::filesystem::remove(kMarch);
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadFile(kMarch), "0511:00 AM New note\n");
}

}  // namespace
