// Saving a month whose file another program changed since it was read: the
// user's changes go over the file's, slot by slot, and a slot changed on both
// sides is asked about.
#include "notes/month_merge.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "notes/month_notes_file.h"
#include "notes/month_notes_records.h"
#include "notes_test_support.h"
#include "storage/fault_seam.h"
#include "tests/support/odd_files.h"

using namespace notes;

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";

// One slot's story: what the file held when read, what the user left in the
// window, what the file holds now, and what the save must write.
struct SlotCase {
  const char* name;
  const char* base;  // record text of 5 March 9:30, "" for none
  const char* mine;
  const char* theirs;
  const char* merged;
  int conflicts;
};

const SlotCase kSlotCases[] = {
    {"NobodyChanged", "9:30 AM Dentist", "9:30 AM Dentist", "9:30 AM Dentist", "9:30 AM Dentist",
     0},
    {"AddedHere", "", "9:30 AM Dentist", "", "9:30 AM Dentist", 0},
    {"AddedThere", "", "", "9:30 AM Dentist", "9:30 AM Dentist", 0},
    {"EditedHere", "9:30 AM Dentist", "9:30 AM Dentist at 10", "9:30 AM Dentist",
     "9:30 AM Dentist at 10", 0},
    {"EditedThere", "9:30 AM Dentist", "9:30 AM Dentist", "9:30 AM Dentist, later",
     "9:30 AM Dentist, later", 0},
    {"DeletedHere", "9:30 AM Dentist", "", "9:30 AM Dentist", "", 0},
    {"DeletedThere", "9:30 AM Dentist", "9:30 AM Dentist", "", "", 0},
    {"SameEditOnBothSides", "9:30 AM Dentist", "9:30 AM Vet", "9:30 AM Vet", "9:30 AM Vet", 0},
    {"DeletedOnBothSides", "9:30 AM Dentist", "", "", "", 0},
    // Cut here leaves the time alone in the slot: no note, as deleted.
    {"CutHereDeletedThere", "9:30 AM Dentist", "9:30 AM", "", "", 0},
};

class MergeSlotTest : public NotesTest, public ::testing::WithParamInterface<SlotCase> {
 protected:
  static std::string Record(const char* text) {
    return *text == '\0' ? std::string() : "05" + std::string(text) + "\n";
  }
};

// Each case runs through the real files: read, change here, change there, save.
TEST_P(MergeSlotTest, SaveWritesTheMergedSlotAndKeepsTheOthers) {
  const SlotCase& c = GetParam();
  const std::string other = "0110:00 AM Untouched\n";
  WriteFile(kMarch, other + Record(c.base));
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);

  ClearSlot(store(), 5, 9, 6);
  if (*c.mine != '\0') ReadMonthNotesRecords(store(), Record(c.mine));
  MarkNotesChanged(store(), {1995, 3});
  // The other program saves by rename, as sync tools do.
  WriteFile(kMarch + ".sync", other + Record(c.theirs));
  std::filesystem::rename(kMarch + ".sync", kMarch);

  int asked = 0;
  const FileResult result =
      SaveMonthNotes(store(), storage::kDefaultDataDirectory, [&asked](const SlotConflict&) {
        ++asked;
        return Keep::Mine;
      });
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(asked, c.conflicts);
  EXPECT_EQ(ReadFile(kMarch), other + Record(c.merged));
  EXPECT_EQ(std::string(RecordTextOfSlot(store(), 5, 9, 6)), c.merged);
  // Saved over the file as it is now: nothing more to merge.
  EXPECT_FALSE(MonthFileChanged(store(), storage::kDefaultDataDirectory));
}

INSTANTIATE_TEST_SUITE_P(Slots, MergeSlotTest, ::testing::ValuesIn(kSlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A slot changed on both sides is asked about, once, with both texts; the
// answer decides which stays, and a retried save does not ask again. A save
// with no one to ask (the import, the window's write each second) keeps what
// the user typed and still counts the conflict.
struct ConflictCase {
  const char* name;
  std::optional<Keep> answer;  // none: saved without a question
  const char* written;
};

ConflictQuestion Asking(const ConflictCase& c, const ConflictQuestion& ask) {
  return c.answer ? ask : nullptr;
}

class ConflictTest : public NotesTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, AskedOnceWithBothTextsAndTheAnswerStays) {
  WriteFile(kMarch, "059:30 AM Dentist\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EntryBuffers entry;
  SetEntryTime(entry, "9:30 AM");
  SetEntryNote(entry, "Dentist, bring card");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  MarkNotesChanged(store(), {1995, 3});
  WriteFile(kMarch, "059:30 AM Dentist moved to 11\n0611:00 AM Gym\n");

  std::vector<SlotConflict> asked;
  std::vector<std::string> texts;
  const auto ask = [&](const SlotConflict& conflict) {
    asked.push_back(conflict);
    texts.push_back(std::string(conflict.mine) + "|" + std::string(conflict.theirs));
    return *GetParam().answer;
  };
  const std::size_t questions = GetParam().answer ? 1 : 0;
  const FileResult result =
      SaveMonthNotes(store(), storage::kDefaultDataDirectory, Asking(GetParam(), ask));
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(asked.size(), questions);
  if (questions == 1) {
    EXPECT_EQ(asked[0].day, 5);
    EXPECT_EQ(asked[0].hour, 9);
    EXPECT_EQ(asked[0].slot, 6);
    EXPECT_EQ(texts[0], "9:30 AM Dentist, bring card|9:30 AM Dentist moved to 11");
  }
  EXPECT_EQ(result.merge.conflicts, 1);
  EXPECT_EQ(ReadFile(kMarch), "05" + std::string(GetParam().written) + "\n0611:00 AM Gym\n");

  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory, Asking(GetParam(), ask)).ok);
  EXPECT_EQ(asked.size(), questions);
}

// The answer is kept when the write after the merge fails: the retry goes
// over the file as merged, so it neither asks again nor loses the answer.
TEST_P(ConflictTest, AFailedWriteAfterTheAnswerDoesNotAskAgain) {
  WriteFile(kMarch, "059:30 AM Dentist\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EntryBuffers entry;
  SetEntryTime(entry, "9:30 AM");
  SetEntryNote(entry, "Dentist, bring card");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  MarkNotesChanged(store(), {1995, 3});
  const std::string theirs = "059:30 AM Dentist moved to 11\n0611:00 AM Gym\n";
  WriteFile(kMarch, theirs);

  int asked = 0;
  const ConflictQuestion ask = Asking(GetParam(), [&](const SlotConflict&) {
    ++asked;
    return *GetParam().answer;
  });
  const int questions = GetParam().answer ? 1 : 0;
  storage::SetFileFaultHook(
      [](storage::FileOp op) { return op == storage::FileOp::Write ? ENOSPC : 0; });
  const FileResult failed = SaveMonthNotes(store(), storage::kDefaultDataDirectory, ask);
  storage::SetFileFaultHook(nullptr);
  ASSERT_FALSE(failed.ok);
  EXPECT_EQ(asked, questions);
  EXPECT_EQ(ReadFile(kMarch), theirs);

  const FileResult retried = SaveMonthNotes(store(), storage::kDefaultDataDirectory, ask);
  ASSERT_TRUE(retried.ok) << retried.error;
  EXPECT_EQ(asked, questions);
  EXPECT_EQ(ReadFile(kMarch), "05" + std::string(GetParam().written) + "\n0611:00 AM Gym\n");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConflictTest,
    ::testing::Values(ConflictCase{"YesKeepsMine", Keep::Mine, "9:30 AM Dentist, bring card"},
                      ConflictCase{"NoKeepsTheFiles", Keep::Theirs, "9:30 AM Dentist moved to 11"},
                      ConflictCase{"UnaskedKeepsMine", std::nullopt, "9:30 AM Dentist, bring card"}),
    [](const auto& info) { return std::string(info.param.name); });

using MonthFileWatchTest = NotesTest;

TEST_F(MonthFileWatchTest, ChangedRemovedAndCreatedFilesAreSeen) {
  EXPECT_FALSE(MonthFileChanged(store(), storage::kDefaultDataDirectory));  // nothing read yet
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_FALSE(MonthFileChanged(store(), storage::kDefaultDataDirectory));
  WriteFile(kMarch, "059:30 AM Dentist\n");
  EXPECT_TRUE(MonthFileChanged(store(), storage::kDefaultDataDirectory));
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_FALSE(MonthFileChanged(store(), storage::kDefaultDataDirectory));
  std::filesystem::remove(kMarch);
  EXPECT_TRUE(MonthFileChanged(store(), storage::kDefaultDataDirectory));
}

// A save after the file was removed takes the removal for every slot not
// changed here; a data directory gone as a whole is no removal of notes.
TEST_F(MonthFileWatchTest, RemovedFileCountsAsChangedButAMissingDirectoryDoesNot) {
  WriteFile(kMarch, "059:30 AM Dentist\n0610:00 AM Gym\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  TypeNote();
  std::filesystem::remove(kMarch);
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), "0511:00 AM New note\n");

  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  TypeNote();
  ReadMonthNotesRecords(store(), "0610:00 AM Gym\n");
  std::filesystem::remove_all("VESPRDAT");
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), "0511:00 AM New note\n0610:00 AM Gym\n");
}

// The merge goes to the month's last slot: 31st, 11:55 PM.
TEST_F(MonthFileWatchTest, TheLastSlotOfTheLastDayIsMergedToo) {
  WriteFile(kMarch, "3111:55 PM Late\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  TypeNote();
  WriteFile(kMarch, "3111:55 PM Later\n");
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), "0511:00 AM New note\n3111:55 PM Later\n");
}

// A file that cannot be read now is never saved over, merge or not.
TEST_F(MonthFileWatchTest, AChangedFileThatCannotBeReadIsNotSavedOver) {
  WriteFile(kMarch, "059:30 AM Dentist\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  TypeNote();
  std::filesystem::remove(kMarch);
  ASSERT_TRUE(MakeOddFile(OddFile::Fifo, kMarch));
  const HangGuard guard;
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_FALSE(result.ok);
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(result.failure->cause, storage::kNotRegularFile);
  EXPECT_TRUE(std::filesystem::is_fifo(kMarch));
  EXPECT_TRUE(NotesChanged(store()));
  EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM New note");
}

class OddMonthFileTest : public NotesTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddMonthFileTest, IsToldAsUnreadableWithoutWaitingAndNeverSavedOver) {
  ASSERT_TRUE(MakeOddFile(GetParam(), kMarch));
  const HangGuard guard;
  const FileResult result = LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(kMarch), std::string::npos) << result.error;
  EXPECT_EQ(store().unreadableMonth, (calendar::YearMonth{1995, 3}));
  TypeNote();
  EXPECT_FALSE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_FALSE(std::filesystem::is_regular_file(kMarch));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddMonthFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return OddFileName(info.param); });

}  // namespace
