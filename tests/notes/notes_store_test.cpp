/*
 * Checks how the store hands out, clears and packs its texts, and how storing, pasting and
 * removing notes behave when texts run short. Slots hold indices into the texts, and NewNoteText
 * hands indices out in rising order until the last is used, then packs the live texts together to
 * make room. Some tests write slots and texts directly to get an exact layout; others go through
 * StoreNote, PasteNoteOnLine and RemoveNoteOfLine. FullStoreTest starts with every text in use, so
 * that packing can free nothing.
 */
#include "notes/notes_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "notes/clipboard_rules.h"
#include "notes/note_time.h"
#include "notes/schedule.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

using StoreTest = NotesTest;

TEST_F(StoreTest, EmptyNotesKeepsTheMarker) {
  store().notesChangedMonth = calendar::YearMonth{1995, 3};
  // Slot, text and last index agree on entry 7, so emptying has to reset all three; only the month
  // mark stays.
  store().slotTable.slot[1][2][3] = 7;
  store().texts.text[7][0] = 'x';
  store().lastTextIndex = 7;
  EmptyNotes(store());
  EXPECT_EQ(store().slotTable.slot[1][2][3], -1);
  EXPECT_EQ(store().texts.text[7][0], '\0');
  EXPECT_EQ(store().lastTextIndex, -1);
  EXPECT_EQ(store().notesChangedMonth, (calendar::YearMonth{1995, 3}));
}

TEST_F(StoreTest, NewNoteTextCountsUp) {
  // An emptied store has -1 as its last index, so the first entry handed out is 0.
  EXPECT_EQ(NewNoteText(store()), 0);
  EXPECT_EQ(NewNoteText(store()), 1);
  EXPECT_EQ(store().lastTextIndex, 1);
}

TEST_F(StoreTest, ClearSlotEmptiesTextAndSlot) {
  // Row 4 is day 5, and slot 6 of hour 9 is 9:30.
  store().slotTable.slot[4][9][6] = 3;
  std::strcpy(store().texts.text[3], "9:30 AM Dentist");
  ClearSlot(store(), 5, 9, 6);
  EXPECT_EQ(store().slotTable.slot[4][9][6], -1);
  EXPECT_EQ(store().texts.text[3][0], '\0');
  ClearSlot(store(), 5, 9, 6);  // an empty slot is left alone
  EXPECT_EQ(store().slotTable.slot[4][9][6], -1);
}

TEST_F(StoreTest, ClearSlotIgnoresOutOfRangeArguments) {
  // Each tuple has one argument outside days 1 to 31, hours 0 to 23 or slots 0 to 11. Only the
  // first names its type; the bare braces take theirs from it.
  for (auto [d, h, s] :
       {std::tuple{0, 0, 0}, {32, 0, 0}, {1, -1, 0}, {1, 24, 0}, {1, 0, -1}, {1, 0, 12}})
    ClearSlot(store(), d, h, s);
  EXPECT_EQ(LiveNotes(), 0);
}

// Every Delete leaves a fresh entry behind, so editing a few notes long enough
// hands out more than 1000 entries; the store is compacted on the way.
TEST_F(StoreTest, CompactionKeepsEveryLiveNote) {
  EntryBuffers entry;
  std::string expected[24];
  for (int h = 0; h < 24; ++h) {
    // Ten past the hour is slot 10 / 5 = 2, the slot read throughout this test.
    SetEntryTime(entry, TimeText(h, 10));
    SetEntryNote(entry, "note " + std::to_string(h));
    ASSERT_EQ(StoreNote(store(), state_, entry), StoreResult::Stored);
    expected[h] = TimeText(h, 10) + " note " + std::to_string(h);
  }
  int handedOut = 24;
  // A round adds 12 to the count, so it goes from 24 to 2604 in 215 rounds.
  for (int round = 0; handedOut < 2600; ++round) {
    for (int h = 0; h < 12; ++h, ++handedOut) {
      // Delete the even hours' notes and put them back; paste over odd ones.
      const int hour = 2 * h;
      const std::string line = TextAt(state_.cursor.day, hour, 2);
      ASSERT_EQ(RemoveNoteOfLine(store(), state_, entry, line), StoreResult::Stored);
      // The line is read again because the removal has changed the slot's text.
      ASSERT_EQ(PasteNoteOnLine(store(), state_, entry, TextAt(state_.cursor.day, hour, 2),
                                "note " + std::to_string(hour)),
                StoreResult::Stored);
      ASSERT_EQ(PasteNoteOnLine(store(), state_, entry, TextAt(state_.cursor.day, hour + 1, 2),
                                "note " + std::to_string(hour + 1) + " r" + std::to_string(round)),
                StoreResult::Stored);
      expected[hour + 1] = TimeText(hour + 1, 10) + " note " + std::to_string(hour + 1) + " r" +
                           std::to_string(round);
      ASSERT_GE(store().lastTextIndex, 0);
      ASSERT_LT(store().lastTextIndex, kNoteTexts);
    }
  }
  EXPECT_EQ(LiveNotes(), 24);
  for (int h = 0; h < 24; ++h) EXPECT_EQ(TextAt(state_.cursor.day, h, 2), expected[h]);
}

TEST_F(StoreTest, CompactionRenumbersInSlotOrder) {
  // Makes the store look used up, so the next request has to pack it first.
  store().lastTextIndex = kNoteTexts - 1;
  store().slotTable.slot[0][1][0] = 998;
  std::strcpy(store().texts.text[998], "1:00 AM b");
  store().slotTable.slot[0][0][0] = 500;
  std::strcpy(store().texts.text[500], "0:00 AM a");
  std::strcpy(store().texts.text[3], "dead text");
  // Only entries 500 and 998 have a slot pointing to them. Packed to the front they fill two
  // entries, and the new one is 2.
  EXPECT_EQ(NewNoteText(store()), 2);
  EXPECT_EQ(TextAt(1, 0, 0), "0:00 AM a");
  EXPECT_EQ(TextAt(1, 1, 0), "1:00 AM b");
  // No slot points to entry 3, so its text is dropped.
  EXPECT_EQ(store().texts.text[3][0], '\0');
}

class FullStoreTest : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    for (int n = 0; n < kNoteTexts; ++n) {
      // A day has 24 * 12 = 288 slots, filled in order: n = 289 is day 2 at 0:05. A thousand notes
      // end on day 4.
      state_.cursor.day = static_cast<int16_t>(1 + n / 288);
      SetEntryTime(entry_, TimeText(n % 288 / 12, n % 12 * 5));
      SetEntryNote(entry_, "n" + std::to_string(n));
      ASSERT_EQ(StoreNote(store(), state_, entry_), StoreResult::Stored) << n;
    }
    // A day without notes, so storing on it needs a new text.
    state_.cursor.day = 20;
  }
  EntryBuffers entry_;
};

TEST_F(FullStoreTest, ThousandLiveNotesRefuseAnotherAndChangeNothing) {
  // A copy of the whole store, to show that a refusal leaves the slots, texts, last index and mark
  // as they were.
  auto before = std::make_unique<NotesStore>(store());
  EXPECT_EQ(NewNoteText(store()), -1);
  SetEntryTime(entry_, "9:30 AM");
  SetEntryNote(entry_, "one too many");
  EXPECT_EQ(StoreNote(store(), state_, entry_), StoreResult::StoreFull);
  EXPECT_EQ(std::memcmp(&before->slotTable, &store().slotTable, sizeof(DaySlotTable)), 0);
  EXPECT_EQ(std::memcmp(&before->texts, &store().texts, sizeof(NoteTextStore)), 0);
  EXPECT_EQ(before->lastTextIndex, store().lastTextIndex);
  EXPECT_EQ(before->notesChangedMonth, store().notesChangedMonth);
  // The entry keeps what was typed, so a refused note is not lost to the user.
  EXPECT_STREQ(entry_.time, "9:30 AM");
  EXPECT_STREQ(entry_.note, "one too many");
}

TEST_F(FullStoreTest, PasteOnABareLineIsRefusedWithoutMarkingTheMonth) {
  EntryBuffers entry;
  EXPECT_EQ(PasteNoteOnLine(store(), state_, entry, "9:30 AM", "text"), StoreResult::StoreFull);
  // The StoreNote calls in SetUp do not mark the month, so a mark seen here could come only from
  // the paste.
  EXPECT_FALSE(NotesChanged(store()));
}

TEST_F(FullStoreTest, ReplacingAndDeletingStillWork) {
  state_.cursor.day = 1;
  SetEntryTime(entry_, "0:00 AM");
  SetEntryNote(entry_, "replaced");
  EXPECT_EQ(StoreNote(store(), state_, entry_), StoreResult::Stored);
  EXPECT_EQ(TextAt(1, 0, 0), "0:00 AM replaced");
  EXPECT_EQ(RemoveNoteOfLine(store(), state_, entry_, "0:05 AM n1"), StoreResult::Stored);
  // Removing a note leaves its time in the slot. That text still takes an entry, which is why the
  // count below stays at kNoteTexts.
  EXPECT_EQ(TextAt(1, 0, 1), "0:05 AM  ");
  EXPECT_EQ(LiveNotes(), kNoteTexts);
}

}  // namespace
