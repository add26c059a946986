/*
 * Checks the path from a month's days to the moon symbols drawn in its grid. MarksOfMonth clears a
 * MoonMarks list and offers it each day in turn; AddMoonMark keeps the days that have a phase, up
 * to five. MoonMarkArcs then turns the kept entries into boxes, arc end points and a pen choice,
 * written to an array of five supplied by the caller, and returns how many it filled. Callers pass
 * cell numbers from 1, while the entries store indexes from 0.
 */
#include "calendar/moon_marks.h"

#include <gtest/gtest.h>

#include "calendar/calendar_rules.h"
#include "known_dates.h"

using namespace calendar;

namespace {

// Collects the marks of a month the way the month display does: cleared
// first, then each shown day in cell order.
MoonMarks MarksOfMonth(const CalendarCursor& cursor) {
  MoonMarks marks;
  marks.entries[0] = MoonMark{4, 20};  // left over from another month
  ClearMoonMarks(marks);
  for (int day = 1; day <= cursor.daysInMonth; ++day) {
    // The cell number counts from 1 and is stored one lower: 9 January 1995 with offset 0 is
    // passed as 9 and kept as index 8.
    AddMoonMark(marks, {cursor.year, cursor.month, day}, day + cursor.firstCellOffset);
  }
  return marks;
}

void ExpectEntry(const MoonMark& mark, int phase, int cellIndex) {
  EXPECT_EQ(mark.phase, phase);
  EXPECT_EQ(mark.cellIndex, cellIndex);
}

// Index 0 is also the top left cell, so it is phase 0 that tells an empty entry from a used one.
TEST(MoonMarks, ClearEmptiesEveryEntry) {
  MoonMarks marks;
  for (MoonMark& mark : marks.entries) mark = MoonMark{3, 17};
  ClearMoonMarks(marks);
  for (const MoonMark& mark : marks.entries) ExpectEntry(mark, 0, 0);
}

// The phases fall on the 9th, 16th, 22nd and 30th; with offset 0 each index is the day less one.
TEST(MoonMarks, JanuaryNinetyFiveInDayOrderWithFifthEntryEmpty) {
  const MoonMarks marks = MarksOfMonth(CursorOn(1995, 1, 1));  // begins on a Sunday
  ExpectEntry(marks.entries[0], 2, 8);
  ExpectEntry(marks.entries[1], 3, 15);
  ExpectEntry(marks.entries[2], 4, 21);
  ExpectEntry(marks.entries[3], 1, 29);
  ExpectEntry(marks.entries[4], 0, 0);
}

// A Wednesday start gives offset 3, so index = day + 3 - 1: the 1st is at 3 and the 31st at 33.
TEST(MoonMarks, MarchNinetyFiveFillsAllFive) {
  const MoonMarks marks = MarksOfMonth(CursorOn(1995, 3, 1));  // begins on a Wednesday
  ExpectEntry(marks.entries[0], 1, 3);
  ExpectEntry(marks.entries[1], 2, 11);
  ExpectEntry(marks.entries[2], 3, 17);
  ExpectEntry(marks.entries[3], 4, 25);
  ExpectEntry(marks.entries[4], 1, 33);
}

// Nineteen years use every row of the phase table once. The expected list is rebuilt from
// PhaseOfDay, so this checks order and position, not the phases themselves.
TEST(MoonMarks, EveryMonthOfACycleIsCollectedInDayOrder) {
  for (int year = 1995; year < 1995 + 19; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const CalendarCursor cursor = CursorOn(year, month, 1);
      const MoonMarks marks = MarksOfMonth(cursor);
      int entry = 0;
      for (int day = 1; day <= cursor.daysInMonth; ++day) {
        const MoonPhase phase = PhaseOfDay({year, month, day});
        if (phase == 0) continue;
        // Must be fatal: a sixth marked day would otherwise read past the five entries.
        ASSERT_LT(entry, 5) << year << "/" << month;
        ExpectEntry(marks.entries[entry++], phase, day + cursor.firstCellOffset - 1);
      }
      // Whatever the month did not use has to be empty, including anything left from before the
      // clearing.
      for (; entry < 5; ++entry) ExpectEntry(marks.entries[entry], 0, 0);
    }
  }
}

TEST(MoonMarks, AFullListIgnoresFurtherMarks) {
  MoonMarks marks = MarksOfMonth(CursorOn(1995, 3, 1));
  const MoonMarks before = marks;
  AddMoonMark(marks, {1995, 1, 16}, 17);  // a full moon, but no room left
  for (int i = 0; i < 5; ++i)
    ExpectEntry(marks.entries[i], before.entries[i].phase, before.entries[i].cellIndex);
}

// Three ways to have no phase: an ordinary day, a leap day, and a negative year, although 30
// January has a new moon in cycle 0.
TEST(MoonMarks, ADayWithoutPhaseAddsNothing) {
  MoonMarks marks;
  AddMoonMark(marks, {1995, 1, 10}, 11);
  AddMoonMark(marks, {1996, 2, 29}, 33);
  AddMoonMark(marks, {-1, 1, 30}, 31);
  for (const MoonMark& mark : marks.entries) ExpectEntry(mark, 0, 0);
}

TEST(MoonMarkArcs, AugustTwoThousandFourFullMoonInTheTopLeftCell) {
  const CalendarCursor august = CursorOn(2004, 8, 1);
  ASSERT_EQ(august.firstCellOffset, 0);
  const MoonMarks marks = MarksOfMonth(august);
  // Phase 3 at index 0 is a real mark; skipping entries by index instead of phase would lose it.
  ExpectEntry(marks.entries[0], 3, 0);
  MoonArc arcs[5];
  ASSERT_EQ(MoonMarkArcs(marks, arcs), 5);
  EXPECT_EQ(arcs[0].left, 19);
  EXPECT_EQ(arcs[0].top, 28);
  EXPECT_EQ(arcs[0].right, 34);
  EXPECT_EQ(arcs[0].bottom, 43);
  EXPECT_FALSE(arcs[0].blue);
}

// Index 36 is 5 * 7 + 1, the second column of the sixth row, so its left edge equals that of index
// 1.
TEST(MoonMarkArcs, DayThirtyOneOfASaturdayMonthIsDrawnInTheWideCell) {
  // March 2014 begins on a Saturday and has a new moon on the 31st.
  const CalendarCursor march = CursorOn(2014, 3, 1);
  ASSERT_EQ(march.firstCellOffset, 6);
  const MoonMarks marks = MarksOfMonth(march);
  ExpectEntry(marks.entries[4], 1, 36);
  MoonArc arcs[5];
  ASSERT_EQ(MoonMarkArcs(marks, arcs), 5);
  EXPECT_EQ(arcs[4].left, 38);
  EXPECT_EQ(arcs[4].top, 109);
  EXPECT_TRUE(arcs[4].blue);
}

// Column is index % 7 and row is index / 7: index 16 is column 2, row 2, giving 57 and 61. The
// tops are 17 apart at first and 16 after that, so one fixed step would not reproduce them.
TEST(MoonMarkArcs, BoxFollowsColumnAndRowOrigins) {
  struct Case {
    int cellIndex, left, top;
  };
  for (const Case& c : {Case{0, 19, 28}, Case{1, 38, 28}, Case{4, 96, 28}, Case{6, 135, 28},
                        Case{7, 19, 45}, Case{16, 57, 61}, Case{27, 135, 77}, Case{34, 135, 93},
                        Case{35, 19, 109}, Case{36, 38, 109}}) {
    MoonMarks marks;
    marks.entries[0] = MoonMark{3, static_cast<int16_t>(c.cellIndex)};
    MoonArc arcs[5];
    ASSERT_EQ(MoonMarkArcs(marks, arcs), 1);
    EXPECT_EQ(arcs[0].left, c.left) << c.cellIndex;
    EXPECT_EQ(arcs[0].top, c.top) << c.cellIndex;
    EXPECT_EQ(arcs[0].right - arcs[0].left, 15) << c.cellIndex;
    EXPECT_EQ(arcs[0].bottom - arcs[0].top, 15) << c.cellIndex;
  }
}

TEST(MoonMarkArcs, ArcPointsAndPenByPhase) {
  struct Case {
    MoonPhase phase;
    int startX, startY, endX, endY;  // from the box corner
    bool blue;
  };
  // New and full moon: both rays coincide, a whole circle. First quarter from the
  // lower right round the right side; last quarter from the upper right round the left.
  for (const Case& c : {Case{1, 0, 8, 0, 8, true}, Case{2, 11, 14, 1, 4, false},
                        Case{3, 0, 8, 0, 8, false}, Case{4, 14, 4, 4, 14, false}}) {
    MoonMarks marks;
    // Index 9 is column 2 of the second row; the expected points below are offsets added to that
    // corner, 57 and 45.
    marks.entries[0] = MoonMark{c.phase, 9};  // box at (52 + 5, 35 + 10)
    MoonArc arcs[5];
    ASSERT_EQ(MoonMarkArcs(marks, arcs), 1);
    EXPECT_EQ(arcs[0].startX, 57 + c.startX) << c.phase;
    EXPECT_EQ(arcs[0].startY, 45 + c.startY) << c.phase;
    EXPECT_EQ(arcs[0].endX, 57 + c.endX) << c.phase;
    EXPECT_EQ(arcs[0].endY, 45 + c.endY) << c.phase;
    EXPECT_EQ(arcs[0].blue, c.blue) << c.phase;
  }
}

TEST(MoonMarkArcs, SkipsEmptyAndDamagedEntries) {
  MoonMarks marks;
  marks.entries[0] = MoonMark{2, 3};
  marks.entries[1] = MoonMark{0, 0};
  marks.entries[2] = MoonMark{4, 11};
  marks.entries[3] = MoonMark{5, 1};   // no such phase
  marks.entries[4] = MoonMark{1, 37};  // no such cell
  MoonArc arcs[5];
  // Skipped entries leave no gap in the output: the entry at position 2 becomes arc 1. Phases end
  // at 4 and indexes at 36, so the last two entries are passed over.
  ASSERT_EQ(MoonMarkArcs(marks, arcs), 2);
  EXPECT_EQ(arcs[0].left, 71 + 5);
  EXPECT_EQ(arcs[1].left, 91 + 5);
  EXPECT_EQ(arcs[1].top, 35 + 10);
}

// The returned count tells how much of the array is filled; elements beyond it are not to be read.
TEST(MoonMarkArcs, FourMarksGiveFourArcs) {
  MoonArc arcs[5];
  EXPECT_EQ(MoonMarkArcs(MarksOfMonth(CursorOn(1995, 1, 1)), arcs), 4);
  EXPECT_EQ(MoonMarkArcs(MoonMarks{}, arcs), 0);
}

}  // namespace
