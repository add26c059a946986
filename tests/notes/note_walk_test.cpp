/*
 * Tests how filed texts are read from the slot table and how FileNote writes them. Put stores a
 * raw text in a chosen slot, even one whose time doesn't match, and TextOfSlot and the two walks
 * then show what readers make of it. Walk gathers the visited slots into a list, so order and
 * content are compared together. The FileNote tests also watch notesChangedMonth, which must
 * change on success and stay clear on refusal. Loops that reuse the store empty it before each
 * case.
 */
#include "notes/note_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notes/note_text.h"
#include "notes/note_time.h"
#include "notes_test_support.h"

using namespace notes;

namespace {

class NoteWalkTest : public NotesTest {
 protected:
  // Puts text as it is into a slot, as a month file or an edit may leave it.
  void Put(int day, int hour, int slot, std::string_view text) {
    // Takes a new text each time, even for a slot already in use; the slot then points at the
    // newer one.
    const int index = NewNoteText(store());
    ASSERT_GE(index, 0);
    store().slotTable.slot[day - 1][hour][slot] = static_cast<int16_t>(index);
    SetStoredText(store().texts, index, text);
  }

  // Holds its own copies of the strings, so the result can be compared once the walk is over.
  struct Seen {
    int day, hour, slot;
    std::string text, note;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  // With notesOnly set, bare times are skipped; otherwise each slot holding a text is reported.
  // The default days cover the whole table.
  std::vector<Seen> Walk(bool notesOnly, int firstDay = 1, int lastDay = kSlotDays) {
    std::vector<Seen> seen;
    const FiledTextVisit visit = [&seen](const FiledText& f) {
      seen.push_back({f.day, f.hour, f.slot, std::string(f.text), std::string(f.note)});
    };
    if (notesOnly) {
      ForEachNote(store(), firstDay, lastDay, visit);
    } else {
      ForEachFiledText(store(), firstDay, lastDay, visit);
    }
    return seen;
  }
};

// What counts as a note: the one test every reader of the table shares.
struct HasNoteCase {
  const char* name;
  const char* text;
  // Also decides the expected HasNote: an empty string here means the slot holds only a time or
  // nothing.
  const char* note;  // what a month file holds of it; "" for no note
};

TEST_F(NoteWalkTest, ASlotHoldsANoteWhenSomethingFollowsItsTimeOnceSaved) {
  // The \x01 literal is split in two because D and e are hex digits and would otherwise be read as
  // part of the escape.
  const HasNoteCase cases[] = {
      {"a note", "9:30 AM Dentist", "9:30 AM Dentist"},
      {"ten o'clock", "10:30 AM Meeting", "10:30 AM Meeting"},
      {"one character", "9:30 AM x", "9:30 AM x"},
      {"trailing blanks dropped", "9:30 AM Dentist  ", "9:30 AM Dentist"},
      {"a bare time left by a cut", "9:30 AM", ""},
      {"the time and its blank", "9:30 AM ", ""},
      {"a note of blanks only", "9:30 AM   ", ""},
      {"a control byte ends the text", "9:30 AM \x01" "Dentist", ""},
      {"a line feed ends the text", "9:30 AM Den\ntist", "9:30 AM Den"},
      {"an empty text", "", ""},
  };
  for (const HasNoteCase& c : cases) {
    EmptyNotes(store());
    Put(7, 9, 6, c.text);
    const FiledText filed = TextOfSlot(store(), 7, 9, 6);
    // The text comes back as it was put, while the note is its saved form: with a line feed
    // inside, the text keeps "tist" and the note ends at "Den".
    EXPECT_EQ(filed.text, c.text) << c.name;
    EXPECT_EQ(filed.note, c.note) << c.name;
    EXPECT_EQ(filed.HasNote(), *c.note != '\0') << c.name;
    EXPECT_EQ(Walk(false).size(), 1u) << c.name;  // the schedule lists it either way
    EXPECT_EQ(Walk(true).size(), *c.note != '\0' ? 1u : 0u) << c.name;
  }
}

// A text, the slot it is filed in and the time a reader should get from the two.
struct TimeCase {
  const char* name;
  int hour, slot;  // where the text is filed
  const char* text;
  int wantHour, wantMinute;
};

// The one rule every reader of a note's time shares: the text's own minute
// where it names the note's slot, else the slot's start.
TEST_F(NoteWalkTest, ANotesTimeIsItsTextsWhereThatFallsInItsSlotElseTheSlotsStart) {
  // Slot 6 covers minutes 30 to 34. So 9:32 is kept, 9:35 belongs to slot 7 and falls back to
  // 9:30, and "9:32 AM" filed at hour 21 gives 21:30. The text cut to "1M 3" in slot 7 of hour 1
  // gives 7 * 5, or 1:35.
  const TimeCase cases[] = {
      {"the text names its slot", 9, 6, "9:32 AM Dentist", 9, 32},
      {"the slot's own start", 9, 6, "9:30 AM Dentist", 9, 30},
      {"the slot's last minute", 9, 6, "9:34 AM Dentist", 9, 34},
      {"an afternoon", 21, 6, "9:32 PM Dentist", 21, 32},
      {"the hour after midnight", 0, 1, "12:07 AM Late", 0, 7},
      {"the hour after noon", 12, 11, "12:59 PM Lunch", 12, 59},
      {"another slot of the hour", 9, 6, "9:07 AM Dentist", 9, 30},
      {"the next slot's first minute", 9, 6, "9:35 AM Dentist", 9, 30},
      {"the same minute of another hour", 9, 6, "10:32 AM Dentist", 9, 30},
      {"AM for PM", 21, 6, "9:32 AM Dentist", 21, 30},
      {"no time the table has", 9, 6, "9:75 AM Dentist", 9, 30},
      {"no time at all", 9, 6, "noon Dentist", 9, 30},
      {"cut inside its time part", 1, 7, "1M 3", 1, 35},
      {"a bare time", 9, 6, "9:32 AM", 9, 32},
  };
  for (const TimeCase& c : cases) {
    EmptyNotes(store());
    Put(7, c.hour, c.slot, c.text);
    const TimeOfDay time = TextOfSlot(store(), 7, c.hour, c.slot).Time();
    EXPECT_EQ(time.hour, c.wantHour) << c.name;
    EXPECT_EQ(time.minute, c.wantMinute) << c.name;
  }
}

TEST_F(NoteWalkTest, WalksInTheOrderOfDayHourAndSlotWithinTheDaysAsked) {
  // Put in mixed order, so the expected lists can't come from the order of filing.
  Put(31, 23, 11, "11:59 PM Last");
  Put(2, 9, 0, "9:00 AM Bare ");
  Put(2, 9, 0, "9:00 AM");  // the same slot again: its text is replaced, not added
  Put(2, 8, 6, "8:30 AM Early");
  Put(1, 23, 0, "11:00 PM Late");
  Put(2, 8, 7, "8:35 AM Next");

  // The bare 9:00 AM on the 2nd is missing here because this walk reports notes only.
  EXPECT_EQ(Walk(true), (std::vector<Seen>{{1, 23, 0, "11:00 PM Late", "11:00 PM Late"},
                                           {2, 8, 6, "8:30 AM Early", "8:30 AM Early"},
                                           {2, 8, 7, "8:35 AM Next", "8:35 AM Next"},
                                           {31, 23, 11, "11:59 PM Last", "11:59 PM Last"}}));
  // Limited to the 2nd, and with bare times included: 9:00 AM is listed with an empty note.
  EXPECT_EQ(Walk(false, 2, 2), (std::vector<Seen>{{2, 8, 6, "8:30 AM Early", "8:30 AM Early"},
                                                  {2, 8, 7, "8:35 AM Next", "8:35 AM Next"},
                                                  {2, 9, 0, "9:00 AM", ""}}));
  // Days outside the table are never read.
  EXPECT_EQ(Walk(true, -5, 0).size(), 0u);
  // A last day past the table is harmless: the walk still reports the 31st, and only once.
  EXPECT_EQ(Walk(true, 31, 99).size(), 1u);
}

TEST_F(NoteWalkTest, SlotsOutsideTheTableOrWithADamagedIndexHoldNothing) {
  // Index 2 is day 3. Valid text indexes end at kNoteTexts - 1, so this is the first one past the
  // end, and the next line tries a negative one.
  store().slotTable.slot[2][9][0] = kNoteTexts;  // damaged: no such text
  store().slotTable.slot[2][9][1] = -7;
  EXPECT_TRUE(Walk(false).empty());
  // Each place but the last is just outside the table in one dimension: day 0 or 32, hour 24 or
  // -1, slot 12. The last is inside it but holds the damaged index set above.
  for (const auto& [day, hour, slot] : {std::tuple{0, 9, 0}, std::tuple{32, 9, 0},
                                        std::tuple{3, 24, 0}, std::tuple{3, 9, 12},
                                        std::tuple{3, -1, 0}, std::tuple{3, 9, 0}}) {
    EXPECT_TRUE(TextOfSlot(store(), day, hour, slot).text.empty()) << day << hour << slot;
  }
}

struct FileNoteCase {
  const char* name;
  calendar::Date date;
  const char* time;
  const char* note;
  StoreResult result;
  int hour, slot;      // where it lands when stored
  // Null for refused cases, which leave the loop before it is read.
  const char* stored;  // the slot's text afterwards
};

TEST_F(NoteWalkTest, FileNotePutsTheNoteInItsSlotAndMarksItsMonth) {
  // 10:07 lands in slot 1, since 7 / 5 is 1. A time filed without a note keeps its trailing blank,
  // and the long note is cut to 39 characters, its time included. Refusals cover a minute, an hour
  // and a day out of range.
  const FileNoteCase cases[] = {
      {"a note", {1995, 3, 5}, "10:07 AM", "Call Bob", StoreResult::Stored, 10, 1,
       "10:07 AM Call Bob"},
      {"the last slot of the month", {1995, 3, 31}, "11:59 PM", "Late", StoreResult::Stored, 23,
       11, "11:59 PM Late"},
      {"midnight", {1996, 2, 29}, "12:00 AM", "Leap", StoreResult::Stored, 0, 0, "12:00 AM Leap"},
      {"a time alone", {1995, 3, 5}, "9:30 AM", "", StoreResult::Stored, 9, 6, "9:30 AM "},
      {"cut to the characters a text holds", {1995, 3, 5}, "9:30 AM",
       "A note far longer than any schedule line can show", StoreResult::Stored, 9, 6,
       "9:30 AM A note far longer than any sche"},
      {"a minute past the hour", {1995, 3, 5}, "9:75 AM", "Lost", StoreResult::BadTime, 0, 0,
       nullptr},
      {"an hour past the day", {1995, 3, 5}, "25:00 AM", "Lost", StoreResult::BadTime, 0, 0,
       nullptr},
      {"a day outside the table", {1995, 3, 32}, "9:30 AM", "Lost", StoreResult::BadTime, 0, 0,
       nullptr},
  };
  for (const FileNoteCase& c : cases) {
    EmptyNotes(store());
    // Clears the mark of the case before, so a refused filing can be seen to leave it unset.
    store().notesChangedMonth.reset();
    EXPECT_EQ(FileNote(store(), c.date, c.time, c.note), c.result) << c.name;
    if (c.result != StoreResult::Stored) {
      // A refusal must leave no trace: no text in any slot and no month to save.
      EXPECT_TRUE(Walk(false).empty()) << c.name;
      EXPECT_FALSE(NotesChanged(store())) << c.name;
      continue;
    }
    EXPECT_EQ(TextOfSlot(store(), c.date.day, c.hour, c.slot).text, c.stored) << c.name;
    EXPECT_EQ(Walk(false).size(), 1u) << c.name;
    // The mark follows the date passed in, so the leap-day case marks February 1996 rather than
    // March 1995.
    EXPECT_EQ(store().notesChangedMonth, c.date.Month()) << c.name;
  }
}

TEST_F(NoteWalkTest, FileNoteReplacesTheSlotsTextAndStopsWhenEveryTextIsANote) {
  // 10:07 and 10:09 share slot 1, so the second filing must overwrite the first. The last index
  // staying at 0 shows that it reused the text instead of taking another.
  ASSERT_EQ(FileNote(store(), {1995, 3, 5}, "10:07 AM", "First"), StoreResult::Stored);
  ASSERT_EQ(FileNote(store(), {1995, 3, 5}, "10:09 AM", "Second"), StoreResult::Stored);
  EXPECT_EQ(TextOfSlot(store(), 5, 10, 1).text, "10:09 AM Second");
  EXPECT_EQ(store().lastTextIndex, 0);

  EmptyNotes(store());
  // Forty half-hour slots a day, none used twice, so each filing takes a new text. For i = 45 that
  // is the 2nd at 2:30 AM. The first lands at midnight on the 1st, the slot refilled at the end.
  for (int i = 0; i < kNoteTexts; ++i) {
    ASSERT_EQ(FileNote(store(), {1995, 3, 1 + i / 40}, TimeText(i % 40 / 2, i % 2 * 30), "N"),
              StoreResult::Stored);
  }
  // The filings above marked the month; cleared here, the mark shows whether the refused one sets
  // it again.
  store().notesChangedMonth.reset();
  EXPECT_EQ(FileNote(store(), {1995, 3, 30}, "9:00 AM", "One more"), StoreResult::StoreFull);
  EXPECT_FALSE(NotesChanged(store()));
  // A slot that has its text already still takes a new one.
  EXPECT_EQ(FileNote(store(), {1995, 3, 1}, "0:00 AM", "Again"), StoreResult::Stored);
}

}  // namespace
