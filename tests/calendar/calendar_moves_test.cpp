/*
 * Checks day, month and year moves on a calendar cursor, mostly through tables of cases. Accepted
 * moves start from a date, pass through Apply and are compared with a cursor built directly for
 * the target date. Refused moves start from a cursor made by hand, because they sit at the limits
 * of the year range, and must leave it as it was. The remaining tests cover what a table row
 * cannot show: how the first-cell offset shifts over a year, that a year move agrees with twelve
 * month moves, and how selecting a day clamps it.
 */
#include "calendar/calendar_moves.h"

#include <gtest/gtest.h>

#include "calendar/calendar_rules.h"
#include "known_dates.h"

using namespace calendar;

namespace {

enum class Op { PrevDay, NextDay, PrevMonth, NextMonth, PrevYear, NextYear };

// Runs a move; a day move answers with its DayMove, a month or year move with
// SameMonth for "done" and Refused for "refused".
DayMove Apply(Op op, CalendarCursor& cursor) {
  // Month and year moves report only a bool, so mapping it to DayMove lets one table type and one
  // test body serve all six operations.
  auto done = [](bool accepted) { return accepted ? DayMove::SameMonth : DayMove::Refused; };
  switch (op) {
    case Op::PrevDay:
      return MovePrevDay(cursor);
    case Op::NextDay:
      return MoveNextDay(cursor);
    case Op::PrevMonth:
      return done(MovePrevMonth(cursor));
    case Op::NextMonth:
      return done(MoveNextMonth(cursor));
    case Op::PrevYear:
      return done(MovePrevYear(cursor));
    case Op::NextYear:
      return done(MoveNextYear(cursor));
  }
  // Reached only if op holds a value outside the enumerators; the switch has no default, so the
  // function still needs a return here.
  return DayMove::Refused;
}

struct MoveCase {
  // Becomes the suffix of the generated test name, so it must be unique within its suite and hold
  // only letters, digits and underscores.
  const char* name;
  Date from;
  Op op;
  Date to;
  DayMove outcome;
};

class EdgeMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EdgeMoves, LandOnTheRealDate) {
  const MoveCase& c = GetParam();
  CalendarCursor cursor = CursorOn(c.from.year, c.from.month, c.from.day);
  EXPECT_EQ(Apply(c.op, cursor), c.outcome);
  // Built from the target date without any move, so an error in the move cannot also slip into the
  // expected value.
  const CalendarCursor expected = CursorOn(c.to.year, c.to.month, c.to.day);
  EXPECT_TRUE(SameCursor(cursor, expected))
      << "got " << Describe(cursor) << ", want " << Describe(expected);
}

constexpr DayMove kSame = DayMove::SameMonth;
constexpr DayMove kOther = DayMove::OtherMonth;

// The outcome tells whether the day left its month: from 28 February, 1995 goes on to 1 March
// (kOther), while 1996 goes on to the 29th (kSame). The Saturday and Sunday rows cross a week
// boundary inside one month, which must not count as leaving it.
INSTANTIATE_TEST_SUITE_P(
    Days, EdgeMoves,
    ::testing::Values(
        MoveCase{"BackFromFirstOfMarch", {1995, 3, 1}, Op::PrevDay, {1995, 2, 28}, kOther},
        MoveCase{"BackFromFirstOfMarchLeap", {1996, 3, 1}, Op::PrevDay, {1996, 2, 29}, kOther},
        MoveCase{"BackFromNewYear", {1995, 1, 1}, Op::PrevDay, {1994, 12, 31}, kOther},
        MoveCase{"SundayBackToSaturday", {1995, 1, 8}, Op::PrevDay, {1995, 1, 7}, kSame},
        MoveCase{"SaturdayOnToSunday", {1995, 1, 7}, Op::NextDay, {1995, 1, 8}, kSame},
        MoveCase{"OnFromLastOfJanuary", {1995, 1, 31}, Op::NextDay, {1995, 2, 1}, kOther},
        MoveCase{"OnFromCommonFebruary", {1995, 2, 28}, Op::NextDay, {1995, 3, 1}, kOther},
        MoveCase{"OnToLeapDay", {1996, 2, 28}, Op::NextDay, {1996, 2, 29}, kSame},
        MoveCase{"OnFromLeapDay", {1996, 2, 29}, Op::NextDay, {1996, 3, 1}, kOther},
        MoveCase{"OnFromLastOfApril", {1995, 4, 30}, Op::NextDay, {1995, 5, 1}, kOther},
        MoveCase{"OnFromNewYearsEve", {1995, 12, 31}, Op::NextDay, {1996, 1, 1}, kOther}),
    [](const auto& info) { return info.param.name; });

// kSame means only that the move was accepted, even where the year changes. A day the target month
// lacks becomes its last day: 31 January goes to 28 February in 1995 and to the 29th in 1996.
INSTANTIATE_TEST_SUITE_P(
    Months, EdgeMoves,
    ::testing::Values(
        MoveCase{"BackOverNewYear", {1995, 1, 15}, Op::PrevMonth, {1994, 12, 15}, kSame},
        MoveCase{"OnOverNewYear", {1995, 12, 15}, Op::NextMonth, {1996, 1, 15}, kSame},
        MoveCase{"ClampToCommonFebruary", {1995, 1, 31}, Op::NextMonth, {1995, 2, 28}, kSame},
        MoveCase{"ClampToLeapFebruary", {1996, 1, 31}, Op::NextMonth, {1996, 2, 29}, kSame},
        MoveCase{"ClampBackToFebruary", {1995, 3, 31}, Op::PrevMonth, {1995, 2, 28}, kSame},
        MoveCase{"ClampToNovember", {1995, 10, 31}, Op::NextMonth, {1995, 11, 30}, kSame},
        MoveCase{"ClampBackToApril", {1995, 5, 31}, Op::PrevMonth, {1995, 4, 30}, kSame}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Years, EdgeMoves,
    ::testing::Values(
        MoveCase{"LeapDayOnToCommonYear", {1996, 2, 29}, Op::NextYear, {1997, 2, 28}, kSame},
        MoveCase{"LeapDayBackToCommonYear", {1996, 2, 29}, Op::PrevYear, {1995, 2, 28}, kSame},
        MoveCase{"FebruaryOnFromLeapYear", {1996, 2, 10}, Op::NextYear, {1997, 2, 10}, kSame},
        MoveCase{"MarchBackOverLeapDay", {1996, 3, 15}, Op::PrevYear, {1995, 3, 15}, kSame},
        MoveCase{"DecemberOnIntoLeapYear", {1999, 12, 31}, Op::NextYear, {2000, 12, 31}, kSame},
        MoveCase{"JanuaryBackFromLeapYear", {2000, 1, 1}, Op::PrevYear, {1999, 1, 1}, kSame}),
    [](const auto& info) { return info.param.name; });

// A year move shifts the weekday of the first by 365 % 7 = 1, or by 366 % 7 = 2 when 29 February
// is passed. February 1996 to February 1997 passes it and shifts by 2; March 1996 to March 1997
// starts after it and shifts by 1.
TEST(YearMoves, OffsetMovesTwoPlacesWhenALeapDayLiesBetween) {
  struct Case {
    Date from;
    int shift;  // places forward, mod 7
  };
  for (const Case& c : {Case{{1996, 2, 1}, 2}, Case{{1995, 3, 1}, 2}, Case{{1995, 2, 1}, 1},
                        Case{{1996, 3, 1}, 1}, Case{{1996, 1, 1}, 2}, Case{{1997, 12, 1}, 1}}) {
    CalendarCursor cursor = CursorOn(c.from.year, c.from.month, c.from.day);
    const int before = cursor.firstCellOffset;
    // ASSERT rather than EXPECT, since the offset checks mean nothing if the cursor did not move.
    ASSERT_TRUE(MoveNextYear(cursor));
    EXPECT_EQ(cursor.firstCellOffset, (before + c.shift) % 7) << Describe(cursor);
    ASSERT_TRUE(MovePrevYear(cursor));
    EXPECT_EQ(cursor.firstCellOffset, before) << Describe(cursor);
  }
}

TEST(YearMoves, FebruaryOfTheYearAfterALeapYearHas28Days) {
  CalendarCursor cursor = CursorOn(1996, 2, 29);
  ASSERT_TRUE(MoveNextYear(cursor));
  EXPECT_EQ(cursor.daysInMonth, 28);
}

// A cursor for a date outside the span the clock's calendar shares with ours;
// the offset is whatever the walk there would have given.
CalendarCursor Make(int year, int month, int day, int firstCellOffset) {
  CalendarCursor cursor;
  cursor.year = static_cast<int16_t>(year);
  cursor.month = static_cast<int16_t>(month);
  cursor.daysInMonth = static_cast<int16_t>(calendar::YearMonth{year, month}.Days());
  cursor.firstCellOffset = static_cast<int16_t>(firstCellOffset);
  // Comes last because the day is clamped to the month length and the weekday follows from the
  // offset, so both must already be set.
  SelectDayOfMonth(cursor, day);
  return cursor;
}

// Holds a whole cursor instead of a Date, since these years need an offset given by hand.
struct RefusedCase {
  const char* name;
  CalendarCursor cursor;
  Op op;
};

class RefusedMoves : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMoves, ChangeNothing) {
  const RefusedCase& c = GetParam();
  // Works on a copy so that the untouched original is there to compare with afterwards.
  CalendarCursor cursor = c.cursor;
  EXPECT_EQ(Apply(c.op, cursor), DayMove::Refused);
  EXPECT_TRUE(SameCursor(cursor, c.cursor)) << Describe(cursor);
}

// Day and month moves stop at the ends of years 1000 and 9999, but a step back by a year is
// already refused from 1753 and earlier.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RefusedMoves,
    ::testing::Values(RefusedCase{"PrevYearAt1753", Make(1753, 6, 15, 5), Op::PrevYear},
                      RefusedCase{"PrevYearBelow1753", Make(1700, 6, 15, 2), Op::PrevYear},
                      RefusedCase{"PrevYearAtFirstYear", Make(1000, 1, 1, 3), Op::PrevYear},
                      RefusedCase{"PrevMonthAtFirstYear", Make(1000, 1, 20, 3), Op::PrevMonth},
                      RefusedCase{"PrevDayAtFirstDay", Make(1000, 1, 1, 3), Op::PrevDay},
                      RefusedCase{"NextMonthAtLastYear", Make(9999, 12, 20, 1), Op::NextMonth},
                      RefusedCase{"NextYearAtLastYear", Make(9999, 3, 1, 4), Op::NextYear},
                      RefusedCase{"NextDayAtLastDay", Make(9999, 12, 31, 1), Op::NextDay}),
    [](const auto& info) { return info.param.name; });

TEST(YearMoves, PrevYearFrom1754Reaches1753) {
  CalendarCursor cursor = Make(1754, 6, 15, 6);
  // Walks the same distance by months as a second route; both must end on the same cursor, offset
  // included.
  CalendarCursor byMonths = cursor;
  ASSERT_TRUE(MovePrevYear(cursor));
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(MovePrevMonth(byMonths));
  EXPECT_EQ(cursor.year, 1753);
  EXPECT_EQ(cursor.month, 6);
  EXPECT_TRUE(SameCursor(cursor, byMonths)) << Describe(cursor) << " / " << Describe(byMonths);
}

// The 1753 limit binds only the year move; stepping back by months carries on into 1752.
TEST(MonthMoves, GoBelow1753) {
  CalendarCursor cursor = Make(1753, 1, 10, 1);
  ASSERT_TRUE(MovePrevMonth(cursor));
  EXPECT_EQ(cursor.year, 1752);
  EXPECT_EQ(cursor.month, 12);
  EXPECT_EQ(cursor.daysInMonth, 31);
  // 31 % 7 is 3, so this is (1 - 3 + 7) % 7 = 5; the added 7 matters because % keeps the sign of a
  // negative left operand.
  EXPECT_EQ(cursor.firstCellOffset, (1 - 31 % 7 + 7) % 7);  // 31 days earlier
  EXPECT_EQ(cursor.day, 10);
}

// The counterpart of the refused cases: a move that lands inside the first or last year is still
// accepted.
TEST(MonthMoves, ReachTheLastAndFirstMonthsAllowed) {
  CalendarCursor late = Make(9998, 12, 31, 2);
  EXPECT_TRUE(MoveNextMonth(late));
  EXPECT_EQ(late.year, 9999);
  CalendarCursor nearEnd = Make(9998, 7, 1, 0);
  EXPECT_TRUE(MoveNextYear(nearEnd));
  EXPECT_EQ(nearEnd.year, 9999);
  CalendarCursor early = Make(1000, 2, 29, 4);
  EXPECT_TRUE(MovePrevMonth(early));
  EXPECT_EQ(early.year, 1000);
  EXPECT_EQ(early.month, 1);
  EXPECT_EQ(early.day, 29);
}

// Weekdays run from 1 for Sunday to 7 for Saturday. Day 0 rises to 1, a Wednesday (4); day 31
// drops to 28, a Tuesday (3); day 12 is eleven days after the first, so 4 + 4 wraps round to
// Sunday (1).
TEST(SelectDayOfMonth, ClampsAndFollowsTheOffset) {
  CalendarCursor cursor = CursorOn(1995, 2, 10);  // February 1995 begins on a Wednesday
  SelectDayOfMonth(cursor, 0);
  EXPECT_EQ(cursor.day, 1);
  EXPECT_EQ(cursor.weekday, 4);
  SelectDayOfMonth(cursor, 31);
  EXPECT_EQ(cursor.day, 28);
  EXPECT_EQ(cursor.weekday, 3);
  SelectDayOfMonth(cursor, 12);
  EXPECT_EQ(cursor.day, 12);
  EXPECT_EQ(cursor.weekday, 1);
}

}  // namespace
