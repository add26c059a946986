/*
 * Runs month loads and saves on real files and compares the bytes on disk with the note store. A
 * record is a two-byte day field, a text that begins with its time, and a line feed; day and time
 * pick a five-minute slot, and the slot holds the index of its text. A load fills the store from
 * the month the cursor is in, while a save goes to the month named by notesChangedMonth. The
 * saving tests therefore fill the store first and then call MarkNotesChanged. Accented letters are
 * UTF-8 in the store and one byte each in the file.
 */
#include "notes/month_notes_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "notes/note_time.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

// The tests count on state_ starting at 5 March 1995: a load finds its month there and StoreNote
// its day, so both end up in this file.
const std::string kMarch = "VESPRDAT/MN19953.MDB";

// Year and month run together, so 1995 and 3 give 19953, and 1995 and 12 give 199512. With
// four-digit years the names of two months cannot collide.
TEST(MonthNotesFileNameTest, HasNoPaddingAndNoSeparator) {
  EXPECT_EQ(MonthNotesFileName(storage::kDefaultDataDirectory, {1995, 3}), "VESPRDAT/MN19953.MDB");
  EXPECT_EQ(MonthNotesFileName(storage::kDefaultDataDirectory, {1995, 12}),
            "VESPRDAT/MN199512.MDB");
  EXPECT_EQ(MonthNotesFileName(storage::kDefaultDataDirectory, {2024, 1}), "VESPRDAT/MN20241.MDB");
}

using LoadTest = NotesTest;

// The slot is the minute divided by five, rounded down: 10:07 goes to slot 1 and 11:59 PM to hour
// 23, slot 11, the last of the day. The text keeps its exact minute. Three texts take the indexes
// 0 to 2, hence the last index of 2.
TEST_F(LoadTest, ReadsRecordsIntoTheirSlots) {
  WriteFile(kMarch, "059:30 AM Dentist\n0510:07 AM Call Bob\n3111:59 PM Late\n");
  // Set by hand, so that the check after the load proves the load clears it.
  state_.notesLoadPending = 1;
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(state_.notesLoadPending, 0);
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Dentist");
  EXPECT_EQ(TextAt(5, 10, 1), "10:07 AM Call Bob");
  EXPECT_EQ(TextAt(31, 23, 11), "11:59 PM Late");
  EXPECT_EQ(LiveNotes(), 3);
  EXPECT_EQ(store().lastTextIndex, 2);
}

// No file is a success with an empty month, not an error. The slot filled beforehand shows that a
// load clears the table even when there is nothing to read, and -1 is the last index when no text
// is held. Loading does not create the data directory either.
TEST_F(LoadTest, MissingFileOrDirectoryIsAMonthWithoutNotes) {
  store().slotTable.slot[0][0][0] = 0;  // left over from another month
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(LiveNotes(), 0);
  EXPECT_EQ(store().lastTextIndex, -1);
  EXPECT_FALSE(Exists("VESPRDAT"));
}

// An empty file is what a save leaves once the last note is gone; the load removes it and still
// succeeds.
TEST_F(LoadTest, EmptyFileIsDeleted) {
  WriteFile(kMarch, "");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_FALSE(Exists(kMarch));
  EXPECT_EQ(LiveNotes(), 0);
}

// Root reads any file, so a directory stands for a file that cannot be read.
TEST_F(LoadTest, UnreadableFileIsToldAndMarked) {
  std::filesystem::create_directories(kMarch);
  const FileResult result = LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.fileName, kMarch);
  EXPECT_NE(result.error.find(kMarch), std::string::npos) << result.error;
  // A failed load still empties the store and ends the pending state, so unreadableMonth is what
  // tells this month from one that has no notes.
  EXPECT_EQ(LiveNotes(), 0);
  EXPECT_EQ(state_.notesLoadPending, 0);
  EXPECT_EQ(store().unreadableMonth, (calendar::YearMonth{1995, 3}));
  // The directory is empty, so a plain remove could delete it; the clearing away of empty files
  // must not reach it.
  EXPECT_TRUE(std::filesystem::is_directory(kMarch));
}

// The mark is set by hand as an earlier failed load would leave it. Only a load that succeeds for
// the month is tried here, and it must take the mark away.
TEST_F(LoadTest, ReadableAgainClearsTheMark) {
  store().unreadableMonth = calendar::YearMonth{1995, 3};
  WriteFile(kMarch, "059:30 AM Dentist\n");
  EXPECT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_FALSE(store().unreadableMonth);
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM Dentist");
}

// The marker names February while March is loaded. Loading does not count as saving, so it neither
// clears the marker nor moves it to the loaded month.
TEST_F(LoadTest, KeepsTheChangeMarker) {
  store().notesChangedMonth = calendar::YearMonth{1995, 2};
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 2}));
}

// One file and the one slot to look at afterwards. Days count from 1, hours from 0 to 23 and slots
// from 0 to 11; the expected text is in the store's UTF-8.
struct RecordCase {
  const char* name;
  std::string bytes;
  int day, hour, slot;
  std::string text;  // "<empty>" when the slot stays empty
};

class RecordTest : public NotesTest, public ::testing::WithParamInterface<RecordCase> {};

// The load must succeed in every case: a record that cannot be placed is skipped without an error,
// and reading goes on with the next one.
TEST_P(RecordTest, FilesOrPassesOver) {
  const RecordCase& c = GetParam();
  WriteFile(kMarch, c.bytes);
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(TextAt(c.day, c.hour, c.slot), c.text) << c.name;
}

// The day field is read by its leading digits: "5 " is 5 and "3x" is 3, but " 5" and "ab" give no
// day. It is always two bytes, so in the blank line case both line feeds are taken as a day and
// the good record behind them is lost as its text. A text without a readable hour goes to hour 0,
// which puts "x9:30 AM" in slot 6 of that hour. The cut at 39 leaves 31 letters after the eight
// bytes of "9:30 AM ", and the rest of the long line is skipped, not read as a new record.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordTest,
    ::testing::Values(
        RecordCase{"crlf", "059:30 AM Dentist\r\n0610:00 AM Gym\r\n", 6, 10, 0, "10:00 AM Gym"},
        RecordCase{"crlf first", "059:30 AM Dentist\r\n", 5, 9, 6, "9:30 AM Dentist"},
        RecordCase{"accented letter kept", "059:30 AM Caf\xE9 Lunch\n", 5, 9, 6,
                   "9:30 AM Caf\xC3\xA9 Lunch"},
        RecordCase{"control byte ends text", "059:30 AM Tea\x01time\n", 5, 9, 6, "9:30 AM Tea"},
        // The edge of the kept bytes: 0x1C is the last that ends a text.
        RecordCase{"0x1C ends text", "059:30 AM a\x1Cz\n", 5, 9, 6, "9:30 AM a"},
        RecordCase{"0x1D kept", "059:30 AM a\x1Dz\n", 5, 9, 6, "9:30 AM a\x1Dz"},
        RecordCase{"0x1E kept", "059:30 AM a\x1Ez\n", 5, 9, 6, "9:30 AM a\x1Ez"},
        RecordCase{"0x1F kept", "059:30 AM a\x1Fz\n", 5, 9, 6, "9:30 AM a\x1Fz"},
        RecordCase{"del kept", "059:30 AM a\x7F b\n", 5, 9, 6, "9:30 AM a\x7F b"},
        RecordCase{"no final line feed", "059:30 AM Dentist", 5, 9, 6, "9:30 AM Dentist"},
        RecordCase{"day field is two bytes", "05x9:30 AM", 5, 0, 6, "x9:30 AM"},
        RecordCase{"0:30 AM", "050:30 AM Early\n", 5, 0, 6, "0:30 AM Early"},
        RecordCase{"12:30 AM", "0512:30 AM Night\n", 5, 0, 6, "12:30 AM Night"},
        RecordCase{"12:30 PM", "0512:30 PM Lunch\n", 5, 12, 6, "12:30 PM Lunch"},
        RecordCase{"day 00 passed over", "009:30 AM Zero\n059:30 AM Ok\n", 5, 9, 6, "9:30 AM Ok"},
        RecordCase{"day 32 passed over", "329:30 AM X\n", 1, 9, 6, "<empty>"},
        RecordCase{"day ab passed over", "ab9:30 AM X\n", 1, 9, 6, "<empty>"},
        RecordCase{"day 5 blank is day 5", "5 9:30 AM X\n", 5, 9, 6, "9:30 AM X"},
        RecordCase{"day blank 5 passed over", " 59:30 AM X\n", 5, 9, 6, "<empty>"},
        RecordCase{"day 3x is day 3", "3x9:30 AM X\n", 3, 9, 6, "9:30 AM X"},
        RecordCase{"hour 25 passed over", "0525:00 AM X\n0510:00 AM Y\n", 5, 10, 0, "10:00 AM Y"},
        RecordCase{"minute 60 passed over", "059:60 AM X\n", 5, 9, 11, "<empty>"},
        RecordCase{"13 PM passed over", "0513:00 PM X\n", 5, 13, 0, "<empty>"},
        RecordCase{"long text cut to 39", "059:30 AM " + std::string(60, 'x') + "\n", 5, 9, 6,
                   "9:30 AM " + std::string(31, 'x')},
        RecordCase{"line after a long one",
                   "059:30 AM " + std::string(200, 'y') + "\n0610:00 AM Z\n", 6, 10, 0,
                   "10:00 AM Z"},
        RecordCase{"foreign line", "07lunch with Ann\n", 7, 0, 0, "lunch with Ann"},
        RecordCase{"blank line eats next day field", "\n\n059:30 AM Dentist\n", 5, 9, 6, "<empty>"},
        RecordCase{"lone byte at end", "059:30 AM Dentist\n5", 5, 9, 6, "9:30 AM Dentist"}));

// 10:07 and 10:08 both fall in slot 1. The slot is pointed at the second text while the first
// keeps index 0 without a slot, so the last text index of 1 stands beside a single live note.
TEST_F(LoadTest, LaterRecordOfASlotWinsAndEarlierTextStays) {
  WriteFile(kMarch, "0510:07 AM First\n0510:08 AM Second\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(TextAt(5, 10, 1), "10:08 AM Second");
  EXPECT_EQ(store().lastTextIndex, 1);
  EXPECT_STREQ(store().texts.text[0], "10:07 AM First");
  EXPECT_EQ(LiveNotes(), 1);
}

// Five full days make 1440 records, more than the store takes. Three days fill 864 slots, so note
// 999 is number 135 of day 4, counted from 0: 11 hours of 12 slots and 3 more, which is 11:15.
TEST_F(LoadTest, MoreThanAThousandNotesKeepsTheFirstThousandSlots) {
  std::string bytes;
  int written = 0;
  for (int day = 1; day <= 5; ++day)
    for (int h = 0; h < 24; ++h)
      for (int s = 0; s < 12; ++s, ++written)
        bytes += (day < 10 ? "0" : "") + std::to_string(day) + TimeText(h, s * 5) + " n" +
                 std::to_string(written) + "\n";
  // A later record of an already filled slot still replaces it.
  bytes += "010:00 AM replaced\n";
  WriteFile(kMarch, bytes);
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(LiveNotes(), 1000);
  // This record comes when a thousand notes are already held, so the limit turns away new slots
  // but not a new text for a slot in use.
  EXPECT_EQ(TextAt(1, 0, 0), "0:00 AM replaced");
  EXPECT_EQ(TextAt(4, 11, 3), "11:15 AM n999");  // note 999 is the 1000th
  EXPECT_EQ(TextAt(4, 11, 4), "<empty>");
}

using SaveTest = NotesTest;

// The notes are entered out of order on purpose: the file follows day, hour and slot, not the
// order of the texts in the store. The blanks after "Day one" are dropped on the way out.
TEST_F(SaveTest, WritesChronologicalRecordsAndKeepsTheStore) {
  EntryBuffers entry;
  const char* notes[][2] = {{"2:30 PM", "Late"}, {"9:30 AM", "Dentist"}, {"0:05 AM", "Early"}};
  for (auto& n : notes) {
    SetEntryTime(entry, n[0]);
    SetEntryNote(entry, n[1]);
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  }
  // StoreNote files under the cursor's day, so the note entered last becomes the first record of
  // the file.
  state_.cursor.day = 1;
  SetEntryTime(entry, "11:00 PM");
  SetEntryNote(entry, "Day one  ");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  MarkNotesChanged(store(), {1995, 3});

  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.fileName, kMarch);
  EXPECT_EQ(ReadFile(kMarch),
            "0111:00 PM Day one\n050:05 AM Early\n059:30 AM Dentist\n052:30 PM Late\n");
  // A successful save clears the marker but leaves the notes in the store, so the window can go on
  // showing them without a load.
  EXPECT_FALSE(store().notesChangedMonth);
  EXPECT_EQ(LiveNotes(), 4);
  // Nothing but the month file is left in the directory.
  int files = 0;
  for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator("VESPRDAT")) ++files;
  EXPECT_EQ(files, 1);
}

// An empty saved text means the note yields no record at all and the file is left empty.
struct SavedCase {
  const char* name;
  const char* text;   // held in the store
  const char* saved;  // the file's bytes
};

class SavedTextTest : public NotesTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedTextTest, WritesWhatAReloadKeeps) {
  const SavedCase& c = GetParam();
  // Slot, text and last index are set by hand and must agree: day index 4 is the 5th, slot 6 is
  // minute 30, and the 0 stored there is the index of the text copied next.
  store().slotTable.slot[4][9][6] = 0;
  std::strncpy(store().texts.text[0], c.text, kNoteTextSize - 1);
  store().lastTextIndex = 0;
  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), c.saved) << c.name;
}

// The text is cut at the first byte up to 0x1C, then its trailing blanks go, and a record is
// written only if at least two bytes are left after the "M". So " x" and "xy" are enough, while a
// lone "x", a time by itself or a text without an "M" is not. Cutting here as the load does keeps
// a line break from splitting a note into two records.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedTextTest,
    ::testing::Values(SavedCase{"plain", "9:30 AM Dentist", "059:30 AM Dentist\n"},
                      SavedCase{"trailing blanks", "9:30 AM Dentist   ", "059:30 AM Dentist\n"},
                      SavedCase{"blank note part", "9:30 AM     ", ""},
                      SavedCase{"time only", "9:30 AM", ""},
                      SavedCase{"cut leftover", "9:30 AM  ", ""},
                      SavedCase{"one character", "9:30 AM x", "059:30 AM x\n"},
                      SavedCase{"accented", "9:30 AM Caf\xC3\xA9 Lunch", "059:30 AM Caf\xE9 Lunch\n"},
                      SavedCase{"line break", "9:30 AM Call\r\nBob", "059:30 AM Call\n"},
                      SavedCase{"break right after time", "9:30 AM \nBob", ""},
                      SavedCase{"tab", "9:30 AM a\tb", "059:30 AM a\n"},
                      SavedCase{"0x1C", "9:30 AM a\x1Cz", "059:30 AM a\n"},
                      SavedCase{"0x1D", "9:30 AM a\x1Dz", "059:30 AM a\x1Dz\n"},
                      SavedCase{"0x1E", "9:30 AM a\x1Ez", "059:30 AM a\x1Ez\n"},
                      SavedCase{"0x1F", "9:30 AM a\x1Fz", "059:30 AM a\x1Fz\n"},
                      SavedCase{"no blank after M", "9:30 AMx", ""},
                      SavedCase{"two past M", "9:30 AMxy", "059:30 AMxy\n"},
                      SavedCase{"no M", "9:30 xx", ""}));

// A file holding the lowest kept bytes is read and written back byte for byte.
class KeptByteRoundTripTest : public NotesTest, public ::testing::WithParamInterface<char> {};

// The tested byte stands once inside a word and once right after the time's blank, where trimming
// too much would show. The month is marked by hand because an unmarked save writes nothing.
TEST_P(KeptByteRoundTripTest, LoadThenSaveKeepsTheFile) {
  const std::string bytes =
      std::string("059:30 AM a") + GetParam() + "b\n0610:00 AM " + GetParam() + "Gym\n";
  WriteFile(kMarch, bytes);
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), bytes) << static_cast<int>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(LowestKeptBytes, KeptByteRoundTripTest,
                         ::testing::Values('\x1D', '\x1E', '\x1F', ' ', '\x7F'));

// The two bytes C3 A9 in the store become the single E9 in the file, and the load turns them back.
TEST_F(SaveTest, AccentedNoteSurvivesSaveAndLoad) {
  EntryBuffers entry;
  SetEntryTime(entry, "12:15 PM");
  SetEntryNote(entry, "Caf\xC3\xA9 Lunch");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), "0512:15 PM Caf\xE9 Lunch\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(TextAt(5, 12, 3), "12:15 PM Caf\xC3\xA9 Lunch");
}

// The store may hold a line break, but the save ends the text there and "Bob" is dropped. Written
// out, it would start a record of its own with "Bo" as the day field. The two blanks before "Call"
// are the one typed after the time and the one that joins time and note.
TEST_F(SaveTest, PastedLineBreakStaysOneRecord) {
  EntryBuffers entry;
  SetEntryTime(entry, "9:30 AM ");
  SetEntryNote(entry, "Call\nBob");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  SetEntryTime(entry, "10:00 AM");
  SetEntryNote(entry, "Gym");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM  Call\n0510:00 AM Gym\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_EQ(TextAt(5, 9, 6), "9:30 AM  Call");
  EXPECT_EQ(TextAt(5, 10, 0), "10:00 AM Gym");
  EXPECT_EQ(LiveNotes(), 2);
}

// The month is marked before the cursor moves, and the save goes by that mark. Going by the cursor
// would write the March notes into April's file.
TEST_F(SaveTest, GoesToTheChangedMonthAfterAMove) {
  EntryBuffers entry;
  SetEntryTime(entry, "9:30 AM");
  SetEntryNote(entry, "March note");
  ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
  MarkNotesChanged(store(), {state_.cursor.year, state_.cursor.month});
  state_.cursor.month = 4;  // the user moves on to April
  ASSERT_TRUE(NotesChanged(store()));
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.fileName, kMarch);
  EXPECT_EQ(ReadFile(kMarch), "059:30 AM March note\n");
  EXPECT_FALSE(Exists("VESPRDAT/MN19954.MDB"));
  EXPECT_FALSE(NotesChanged(store()));
}

// The save does not delete the file itself: it writes it empty, and the removal is left to the
// next load.
TEST_F(SaveTest, LastNoteRemovedLeavesEmptyFileWhichTheNextLoadDeletes) {
  WriteFile(kMarch, "059:30 AM Dentist\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  ClearSlot(store(), 5, 9, 6);
  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  EXPECT_TRUE(Exists(kMarch));
  EXPECT_EQ(ReadFile(kMarch), "");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  EXPECT_FALSE(Exists(kMarch));
  EXPECT_EQ(LiveNotes(), 0);
}

// The texts go back as they were read, "12:30 AM" included, but the line ends become plain line
// feeds. A and B share slot 1 of hour 10, so only B, the later one, is written.
TEST_F(SaveTest, RoundTripKeepsEveryNote) {
  WriteFile(kMarch, "0512:30 AM Night\r\n0510:07 AM A\n0510:08 AM B\n31 9:30 AM odd\n");
  ASSERT_TRUE(LoadMonthNotes(store(), state_, storage::kDefaultDataDirectory).ok);
  MarkNotesChanged(store(), {1995, 3});
  ASSERT_TRUE(SaveMonthNotes(store(), storage::kDefaultDataDirectory).ok);
  // The foreign record lands at 0:00 and, having an "M", is kept as it is.
  EXPECT_EQ(ReadFile(kMarch), "0512:30 AM Night\n0510:08 AM B\n31 9:30 AM odd\n");
}

TEST_F(SaveTest, MarkNotesChangedNamesTheMonth) {
  EXPECT_FALSE(NotesChanged(store()));
  MarkNotesChanged(store(), {1995, 3});
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
  EXPECT_TRUE(NotesChanged(store()));
}

// Without a marked month a save succeeds before it touches the disk, so a caller need not ask
// NotesChanged first.
TEST_F(SaveTest, NothingChangedWritesNothing) {
  const FileResult result = SaveMonthNotes(store(), storage::kDefaultDataDirectory);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(Exists("VESPRDAT"));
}

}  // namespace
