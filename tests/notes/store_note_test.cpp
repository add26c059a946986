/*
 * Checks how a typed time and note become an entry of the displayed month, and how a line or the
 * clock fills the buffers they are typed in. SetEntryTime and SetEntryNote cut their text to the
 * buffers, and StoreNote files it under day, hour and five-minute slot, then empties them. A
 * refused note leaves the store as it was. The texts lie apart from the slots, which hold an index
 * into them, so the tests look at lastTextIndex as well as at the slot's text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

using StoreNoteTest = NotesTest;

TEST_F(StoreNoteTest, FilesTimeBlankNoteAndEmptiesTheBuffers) {
  EntryBuffers entry;
  SetEntryTime(entry, "10:07 AM");
  SetEntryNote(entry, "Call Bob");
  EXPECT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  // Day 5, hour 10, slot 1: the slot is the minute divided by five, so 7 / 5 = 1. The text keeps
  // the exact minute.
  EXPECT_EQ(TextAt(5, 10, 1), "10:07 AM Call Bob");
  EXPECT_STREQ(entry.time, "");
  EXPECT_STREQ(entry.note, "");
  EXPECT_FALSE(NotesChanged(store()));  // the callers mark the month
}

// Minutes 7 and 8 both divide to slot 1. The second note takes over the text of the first instead
// of using a new one, so the last index stays 0.
TEST_F(StoreNoteTest, SameFiveMinutesReplaceTheNoteInItsEntry) {
  EntryBuffers entry;
  SetEntryTime(entry, "10:07 AM");
  SetEntryNote(entry, "First");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  SetEntryTime(entry, "10:08 AM");
  SetEntryNote(entry, "Second");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 10, 1), "10:08 AM Second");
  EXPECT_EQ(store().lastTextIndex, 0);
}

// While the displayed month is not read, the store holds another month's
// notes: filing into it would carry them into this month's file.
TEST_F(StoreNoteTest, RefusedWhileTheMonthIsPendingThenFiledOnceRead) {
  WriteFile("VESPRDAT/MN19953.MDB", "059:30 AM Dentist\n");
  // The day subscript counts from 0, so 4 is the day that TextAt calls 5.
  store().slotTable.slot[4][8][0] = 0;  // February's 8:00 AM, still in the store
  state_.notesLoadPending = 1;
  EntryBuffers entry;
  SetEntryTime(entry, "11:00 AM");
  SetEntryNote(entry, "Lunch");
  EXPECT_EQ(StoreNote(store(), state_, entry), StoreResult::NotLoaded);
  EXPECT_EQ(TextAt(5, 11, 0), "<empty>");
  EXPECT_STREQ(entry.note, "Lunch");  // kept for the caller to file once read

  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  // The refusal left the buffers filled, so the same entry is filed without being typed again.
  // Loading has replaced the whole store by then, which is why the slot at 8:00 is empty below.
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Dentist");
  EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM Lunch");
  EXPECT_EQ(TextAt(5, 8, 0), "<empty>");
}

TEST_F(StoreNoteTest, TimeNamingNoSlotChangesNothing) {
  EntryBuffers entry;
  SetEntryTime(entry, "25:00 AM");
  SetEntryNote(entry, "x");
  EXPECT_EQ(StoreNote(store(), state_, entry), StoreResult::BadTime);
  EXPECT_EQ(LiveNotes(), 0);
  // -1 is the index of a store without texts; a bad time must not use one up.
  EXPECT_EQ(store().lastTextIndex, -1);
}

TEST_F(StoreNoteTest, LongestNoteFitsItsEntry) {
  EntryBuffers entry;
  SetEntryTime(entry, "12:30 PM");
  SetEntryNote(entry, std::string(30, 'n'));
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 12, 6), "12:30 PM " + std::string(24, 'n'));
}

TEST(EntryBuffersTest, CutToEightAndTwentyFour) {
  EntryBuffers entry;
  SetEntryTime(entry, "12:30 PM and more");
  SetEntryNote(entry, std::string(30, 'a'));
  EXPECT_STREQ(entry.time, "12:30 PM");
  EXPECT_EQ(std::string(entry.note), std::string(24, 'a'));
  SetEntryTime(entry, "9:30");
  EXPECT_STREQ(entry.time, "9:30");
  // "12:30 PM" fills the eight characters exactly, so the ninth must hold the terminator.
  EXPECT_EQ(entry.time[8], '\0');
}

struct ProposalCase {
  std::string line;
  bool opened;
  const char* time;
  std::string note;
};

class ProposalTest : public ::testing::TestWithParam<ProposalCase> {};

// The time ends at the first eight characters, or earlier at a space if they do not have the form
// of a time with AM or PM: "13:45 Lunch" splits after "13:45". With "9:30 AM Dentist" the eighth
// character is the space, so it stays in the time. A line of 8 + 32 = 40 characters is opened, one
// of 41 is refused. Both buffers start as "old" to tell a refusal, which keeps them, from an empty
// line, which clears them.
TEST_P(ProposalTest, SplitsTheLine) {
  const ProposalCase& c = GetParam();
  EntryBuffers entry;
  SetEntryTime(entry, "old");
  SetEntryNote(entry, "old");
  EXPECT_EQ(ProposalFromLine(c.line, entry), c.opened) << c.line;
  EXPECT_STREQ(entry.time, c.time) << c.line;
  EXPECT_EQ(std::string(entry.note), c.note) << c.line;
  EXPECT_LE(std::strlen(entry.time), 8u);
  EXPECT_LE(std::strlen(entry.note), 24u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProposalTest,
    ::testing::Values(
        ProposalCase{"9:30 AM Dentist", true, "9:30 AM ", "Dentist"},
        ProposalCase{"10:30 AM Meeting", true, "10:30 AM", "Meeting"},
        ProposalCase{"11:20 AM", true, "11:20 AM", ""},
        ProposalCase{"9:20 AM", true, "9:20 AM", ""},
        ProposalCase{"9:30 AM  ", true, "9:30 AM ", " "},
        ProposalCase{"12:00 PM " + std::string(30, 'x'), true, "12:00 PM", std::string(24, 'x')},
        ProposalCase{"9:30 AM " + std::string(32, 'y'), true, "9:30 AM ", std::string(24, 'y')},
        ProposalCase{"9:30 AM " + std::string(33, 'y'), false, "old", "old"},
        // Lines of other forms, from files this program did not write.
        ProposalCase{"13:45 Lunch", true, "13:45", "Lunch"},
        ProposalCase{"9:30 Meeting room", true, "9:30", "Meeting room"},
        ProposalCase{"lunch with Ann", true, "lunch", "with Ann"},
        ProposalCase{"123456789012345", true, "12345678", ""}, ProposalCase{"", true, "", ""}));

// Midnight stays hour 0 instead of becoming 12, noon is 12 PM, and 14 becomes 2 PM. Minutes get
// two digits, and a note left in the buffer is cleared.
TEST(ProposalFromClockTest, ProposesTheClockTime) {
  EntryBuffers entry;
  SetEntryNote(entry, "stale");
  ProposalFromClock(12, 5, entry);
  EXPECT_STREQ(entry.time, "12:05 PM");
  EXPECT_STREQ(entry.note, "");
  ProposalFromClock(0, 20, entry);
  EXPECT_STREQ(entry.time, "0:20 AM");
  ProposalFromClock(14, 7, entry);
  EXPECT_STREQ(entry.time, "2:07 PM");
  ProposalFromClock(11, 59, entry);
  EXPECT_STREQ(entry.time, "11:59 AM");
}

}  // namespace
