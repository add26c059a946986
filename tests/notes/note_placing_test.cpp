/*
 * Checks which slot PlaceNote picks for a note, and when it finds the note already there or has no
 * room. Each table case starts from an emptied store, files its earlier notes through FileNote,
 * clears the changed month and then places one note. That order matters: filing marks the month as
 * changed, so the mark must be cleared before it can show what PlaceNote did. A separate test uses
 * up the store's texts to tell a full store from a full hour.
 */
#include "notes/note_placing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "notes/note_walk.h"
#include "notes_test_support.h"

namespace {

constexpr calendar::Date kDay{1995, 3, 5};

// A note filed before the one under test.
struct Filed {
  const char* time;
  const char* note;  // "" files a bare time
};

// One call of PlaceNote and its expected outcome. The hour, slot, minute and moved fields are not
// compared when placing is Full.
struct PlaceCase {
  const char* name;
  std::vector<Filed> before;            // on kDay
  std::optional<TimeOfDay> time;        // none: an all-day note
  const char* note;
  bool refuseSameAt930;                 // sameCounts refuses the 9:30 slot
  Placing placing;
  int hour, slot, minute;
  bool moved;
};

class NotePlacingTest : public NotesTest {
 protected:
  void File(const Filed& filed) {
    ASSERT_EQ(FileNote(store(), kDay, filed.time, filed.note), StoreResult::Stored) << filed.time;
  }
};

TEST_F(NotePlacingTest, ANoteGoesToItsOwnTimeOrTheNextFreeSlotOfItsHourUnlessItIsThere) {
  // Holds the slots from 9:30 to the hour's end, 6 to 11. The earlier ones stay free, yet a note
  // for 9:30 must not fall back to them.
  const std::vector<Filed> wholeHour = {{"9:30 AM", "Gym"}, {"9:35 AM", "Gym"}, {"9:40 AM", "Gym"},
                                        {"9:45 AM", "Gym"}, {"9:50 AM", "Gym"}, {"9:55 AM", "Gym"}};
  // Drops 9:55, leaving slot 11 as the one place a 9:30 note can move to.
  std::vector<Filed> allButLast(wholeHour.begin(), wholeHour.end() - 1);
  // clang-format off
  const PlaceCase cases[] = {
      {"its own time", {}, TimeOfDay{9, 32}, "Dentist", false, Placing::Filed, 9, 6, 32, false},
      {"its slot holds other words", {{"9:30 AM", "Gym"}}, TimeOfDay{9, 32}, "Dentist", false,
       Placing::Filed, 9, 7, 35, true},
      {"a bare time is free", {{"9:30 AM", ""}}, TimeOfDay{9, 32}, "Dentist", false, Placing::Filed,
       9, 6, 32, false},
      {"the same words in its slot", {{"9:30 AM", "Dentist"}}, TimeOfDay{9, 32}, "Dentist", false,
       Placing::AlreadyThere, 9, 6, 30, false},
      {"the same words after a free slot", {{"9:40 AM", "Dentist"}}, TimeOfDay{9, 32}, "Dentist",
       false, Placing::AlreadyThere, 9, 8, 40, false},
      {"the same words before its slot do not count", {{"9:00 AM", "Dentist"}}, TimeOfDay{9, 32},
       "Dentist", false, Placing::Filed, 9, 6, 32, false},
      {"the same words another owns", {{"9:30 AM", "Dentist"}}, TimeOfDay{9, 32}, "Dentist", true,
       Placing::Filed, 9, 7, 35, true},
      {"the hour's last slot", allButLast, TimeOfDay{9, 30}, "Dentist", false, Placing::Filed, 9,
       11, 55, true},
      {"a full hour", wholeHour, TimeOfDay{9, 30}, "Dentist", false, Placing::Full, 0, 0, 0, false},
      {"never the next hour", {{"9:55 AM", "Gym"}}, TimeOfDay{9, 57}, "Dentist", false,
       Placing::Full, 0, 0, 0, false},
      {"all day: the day's first slot", {}, std::nullopt, "Holiday", false, Placing::Filed, 0, 0, 0,
       false},
      {"all day: the next free one", {{"12:00 AM", "Late"}}, std::nullopt, "Holiday", false,
       Placing::Filed, 0, 1, 5, false},
      {"all day: the same words late in the day", {{"3:00 PM", "Holiday"}}, std::nullopt, "Holiday",
       false, Placing::AlreadyThere, 15, 0, 0, false},
  };
  // clang-format on
  for (const PlaceCase& c : cases) {
    EmptyNotes(store());
    for (const Filed& filed : c.before) File(filed);
    store().notesChangedMonth.reset();
    // Lets a test declare that equal words in slot 6 of hour 9 are not the same note; the new one
    // then moves on to 9:35.
    const SameWordsCount sameCounts = [&c](int hour, int slot) {
      return !(c.refuseSameAt930 && hour == 9 && slot == 6);
    };
    const PlacedNote place = PlaceNote(store(), kDay, c.time, c.note, sameCounts);
    EXPECT_EQ(place.placing, c.placing) << c.name;
    if (place.placing == Placing::Full) {
      EXPECT_FALSE(store().notesChangedMonth) << c.name;
      continue;
    }
    EXPECT_EQ(place.hour, c.hour) << c.name;
    EXPECT_EQ(place.slot, c.slot) << c.name;
    EXPECT_EQ(place.minute, c.minute) << c.name;
    // An all-day note asks for no time, so landing in slot 1 because slot 0 is taken does not
    // count as moved.
    EXPECT_EQ(place.moved, c.moved) << c.name;
    const FiledText there = TextOfSlot(store(), kDay.day, c.hour, c.slot);
    if (c.placing == Placing::Filed) {
      // The stored time is that of the final place: 9:32 is kept in slot 6, but a note pushed to
      // slot 7 reads 9:35.
      EXPECT_EQ(there.text, TimeText(c.hour, c.minute) + " " + c.note) << c.name;
      EXPECT_EQ(store().notesChangedMonth, kDay.Month()) << c.name;
    } else {
      // Finding the note already there must not mark the month for saving.
      EXPECT_FALSE(store().notesChangedMonth) << c.name;
    }
  }
}

TEST_F(NotePlacingTest, AMonthFullOfNotesFilesNothing) {
  // Fills five-minute slots in order, 288 a day. For n = 300 that is the 2nd at 1:00 AM: 300 % 288
  // / 12 is hour 1, and 300 % 12 is slot 0.
  for (int n = 0; n < kNoteTexts; ++n) {
    // The first days' slots, one after another.
    const calendar::Date day{1995, 3, 1 + n / 288};
    ASSERT_EQ(FileNote(store(), day, TimeText(n % 288 / 12, n % 12 * 5), "Busy"), StoreResult::Stored);
  }
  // The slot at 23:30 on the 31st is free, so only the lack of a text can refuse the note:
  // StoreFull, not Full.
  const PlacedNote place = PlaceNote(store(), {1995, 3, 31}, TimeOfDay{23, 30}, "One more");
  EXPECT_EQ(place.placing, Placing::StoreFull);
  EXPECT_FALSE(TextOfSlot(store(), 31, 23, 6).filled);
}

}  // namespace
