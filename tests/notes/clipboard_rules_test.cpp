/*
 * Checks how a schedule line splits into time and note, how pasted text is cut to the note length,
 * and how delete, cut and paste change the stored month. Two tables and a few plain tests feed
 * strings straight to the splitting and pasting functions. The command tests first store notes
 * through a shared entry buffer, then hand a command the text of a listed line, from which it
 * finds the time to act on. Results are read back from the store, from the saved month file and,
 * where the two differ, from a fresh load.
 */
#include "notes/clipboard_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "notes/entry_limits.h"
#include "notes/month_notes_file.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

// The line is the text as listed. The other three are what the splitting functions must return for
// it.
struct LineCase {
  std::string line;
  const char* time;
  const char* note;
  // Differs from time for a one-digit hour: the blank after it is kept, so "9:30 AM " fills the
  // same eight characters as "10:30 AM".
  const char* cutTime;
};

class LinePartsTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePartsTest, SplitsTimeAndNote) {
  const LineCase& c = GetParam();
  EXPECT_EQ(TimePartOfLine(c.line), c.time) << c.line;
  EXPECT_EQ(NotePartOfLine(c.line), c.note) << c.line;
  EXPECT_EQ(CutTimeOfLine(c.line), c.cutTime) << c.line;
}

// One blank separates time and note, so the second blank of "9:30 AM  " is itself the note. A
// first word longer than eight characters is cut to eight and leaves an empty note, even though a
// blank follows further on.
INSTANTIATE_TEST_SUITE_P(
    Table, LinePartsTest,
    ::testing::Values(LineCase{"9:30 AM Dentist", "9:30 AM", "Dentist", "9:30 AM "},
                      LineCase{"10:30 AM Meeting", "10:30 AM", "Meeting", "10:30 AM"},
                      LineCase{"11:00 AM", "11:00 AM", "", "11:00 AM"},
                      LineCase{"9:20 AM", "9:20 AM", "", "9:20 AM"},
                      LineCase{"9:30 AM  ", "9:30 AM", " ", "9:30 AM "},
                      LineCase{"9:30 AM x", "9:30 AM", "x", "9:30 AM "}, LineCase{"", "", "", ""},
                      // Other forms split at the first blank.
                      LineCase{"13:45 Lunch", "13:45", "Lunch", "13:45"},
                      LineCase{"9:30 Meeting", "9:30", "Meeting", "9:30"},
                      LineCase{"lunch", "lunch", "", "lunch"},
                      LineCase{"averyverylongword here", "averyver", "", "averyver"}));

// A line break counts as ordinary text here and stays in the pasted note; what becomes of it in
// the month file is tested at the end.
TEST(PastedNoteTest, FirstTwentyFourCharactersUnchanged) {
  EXPECT_EQ(PastedNote("Dentist"), "Dentist");
  EXPECT_EQ(PastedNote(std::string(30, 'p')), std::string(24, 'p'));
  EXPECT_EQ(PastedNote("Call\r\nBob"), "Call\r\nBob");
  EXPECT_EQ(PastedNote(""), "");
}

// The edge of the paste limit: 24 characters are kept whole, the 25th never.
struct PasteCase {
  const char* name;
  // A std::string and not a C string, because two cases carry a zero byte that has to reach
  // PastedNote.
  std::string clipboard;
  std::string note;
};

class PastedNoteLimitTest : public ::testing::TestWithParam<PasteCase> {};

// size() counts bytes, which equals characters here because the cases are plain ASCII. A note of
// 24 accented characters would be longer in bytes.
TEST_P(PastedNoteLimitTest, KeepsAtMostTheEntryNoteLength) {
  const PasteCase& c = GetParam();
  EXPECT_EQ(PastedNote(c.clipboard), c.note) << c.name;
  EXPECT_LE(PastedNote(c.clipboard).size(), kEntryNoteLength) << c.name;
}

// The explicit length 8 keeps "Bob" behind the zero byte in the input, so the case shows that the
// note ends at that byte and not that the literal did. In the last case the 24-character limit is
// reached before the zero byte at position 25.
INSTANTIATE_TEST_SUITE_P(
    Table, PastedNoteLimitTest,
    ::testing::Values(PasteCase{"23", std::string(23, 'a'), std::string(23, 'a')},
                      PasteCase{"24", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
                      PasteCase{"25", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwx"},
                      PasteCase{"26", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
                      PasteCase{"100", std::string(100, 'z'), std::string(24, 'z')},
                      PasteCase{"zero byte before the limit", std::string("Call\0Bob", 8), "Call"},
                      PasteCase{"zero byte past the limit",
                                std::string(25, 'q') + std::string(1, '\0') + "r",
                                std::string(24, 'q')}),
    [](const ::testing::TestParamInfo<PasteCase>& info) {
      // Test names may not hold blanks, so "zero byte past the limit" becomes
      // "zero_byte_past_the_limit". The cast to unsigned char is needed because isalnum is
      // undefined for negative values.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return "Length" + name;
    });

// The tests leave the cursor where the inherited state puts it, and their notes turn up on day 5
// and in the file of March 1995.
class ClipboardCommandTest : public NotesTest {
 protected:
  // Stores a note without marking the month as changed, so a change mark seen later comes from the
  // command under test.
  void Note(const char* time, const char* note) {
    SetEntryTime(entry_, time);
    SetEntryNote(entry_, note);
    ASSERT_EQ(StoreNote(store(), state_, entry_), StoreResult::Stored);
  }
  // Shared by Note and the commands. A successful delete or paste leaves it blank, which two tests
  // check.
  EntryBuffers entry_;
};

TEST_F(ClipboardCommandTest, DeleteRemovesOnlyThatNote) {
  Note("2:00 PM", "Two");
  Note("2:30 PM", "Half past");
  Note("2:30 AM", "Night");
  EXPECT_EQ(RemoveNoteOfLine(store(), state_, entry_, "2:30 PM Half past"), StoreResult::Stored);
  // The slot keeps the eight-character cut time and the separating blank, hence two blanks after
  // "2:30 PM". The last argument of TextAt is the five-minute slot: 30 / 5 = 6.
  EXPECT_EQ(TextAt(5, 14, 6), "2:30 PM  ");
  EXPECT_EQ(TextAt(5, 14, 0), "2:00 PM Two");
  EXPECT_EQ(TextAt(5, 2, 6), "2:30 AM Night");
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
  EXPECT_STREQ(entry_.time, "");
}

TEST_F(ClipboardCommandTest, CutLeavesTheTimeWhichIsNotSaved) {
  Note("10:30 AM", "Meeting");
  Note("11:00 AM", "Stays");
  EXPECT_EQ(NotePartOfLine("10:30 AM Meeting"), "Meeting");  // what goes to the clipboard
  ASSERT_EQ(RemoveNoteOfLine(store(), state_, entry_, "10:30 AM Meeting"), StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 10, 6), "10:30 AM ");
  // Saving leaves the file alone when nothing is marked as changed, so the mark has to be there
  // before the save.
  ASSERT_TRUE(NotesChanged(store()));
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  // A record is the two-digit day followed by the line. The bare "10:30 AM " has no note and gets
  // no record, so its slot is empty after the reload.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "0511:00 AM Stays\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(TextAt(5, 10, 6), "<empty>");
}

// 9:35 is no multiple of the 15-minute step, so the line is listed solely because its slot still
// holds the time left by the delete.
TEST_F(ClipboardCommandTest, DeleteOffTheStepKeepsTheTimeListed) {
  Note("9:35 AM", "Call");
  ASSERT_EQ(RemoveNoteOfLine(store(), state_, entry_, "9:35 AM Call"), StoreResult::Stored);
  ScheduleSettings settings;
  settings.beginHour = 9;
  settings.endHour = 10;
  settings.minuteStep = 15;
  EXPECT_EQ(DayRowTexts(store(), 5, settings),
            (std::vector<std::string>{"9:00 AM", "9:15 AM", "9:30 AM", "9:35 AM  ", "9:45 AM"}));
}

// With no line selected there is no time to find: the call answers BadTime before it touches the
// store or the change mark.
TEST_F(ClipboardCommandTest, DeleteWithoutLineChangesNothing) {
  Note("9:00 AM", "x");
  EXPECT_EQ(RemoveNoteOfLine(store(), state_, entry_, ""), StoreResult::BadTime);
  EXPECT_FALSE(NotesChanged(store()));
  EXPECT_EQ(LiveNotes(), 1);
}

TEST_F(ClipboardCommandTest, PasteOnBareLineCreatesNoteOfTwentyFourCharacters) {
  const std::string text = "123456789012345678901234567890";
  ASSERT_EQ(PasteNoteOnLine(store(), state_, entry_, "11:00 AM", text), StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 11, 0), "11:00 AM 123456789012345678901234");
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
  EXPECT_STREQ(entry_.note, "");
}

TEST_F(ClipboardCommandTest, PasteReplacesTheNotePart) {
  Note("9:30 AM", "Dentist");
  ASSERT_EQ(PasteNoteOnLine(store(), state_, entry_, "9:30 AM Dentist", "Doctor"),
            StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Doctor");
  // Index 0 is the first stored text. A paste that added a second text instead of replacing the
  // first would raise it to 1.
  EXPECT_EQ(store().lastTextIndex, 0);  // the note kept its entry
}

TEST_F(ClipboardCommandTest, PasteWithoutLineChangesNothing) {
  EXPECT_EQ(PasteNoteOnLine(store(), state_, entry_, "", "text"), StoreResult::BadTime);
  EXPECT_FALSE(NotesChanged(store()));
  EXPECT_EQ(LiveNotes(), 0);
}

// The time left behind at 10:30 produces no record, so the file ends up with the moved note alone.
TEST_F(ClipboardCommandTest, CutThenPasteMovesTheText) {
  Note("10:30 AM", "Meeting");
  const std::string clipboard = NotePartOfLine("10:30 AM Meeting");
  ASSERT_EQ(RemoveNoteOfLine(store(), state_, entry_, "10:30 AM Meeting"), StoreResult::Stored);
  ASSERT_EQ(PasteNoteOnLine(store(), state_, entry_, "2:00 PM", clipboard), StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 14, 0), "2:00 PM Meeting");
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "052:00 PM Meeting\n");
}

// Records are separated by line ends, so the break inside the note splits it on disk. In memory
// both halves are there; after the load the note is "Call" and the rest is gone.
TEST_F(ClipboardCommandTest, PastedLineBreakEndsTheNoteAfterReload) {
  ASSERT_EQ(PasteNoteOnLine(store(), state_, entry_, "9:00 AM", "Call\r\nBob"),
            StoreResult::Stored);
  EXPECT_EQ(TextAt(5, 9, 0), "9:00 AM Call\r\nBob");
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(TextAt(5, 9, 0), "9:00 AM Call");
}

}  // namespace
