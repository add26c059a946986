// Walks the whole range of years one day at a time from a date the clock could
// give, and holds every other move to what the walk found.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calendar/calendar_moves.h"
#include "calendar/calendar_rules.h"
#include "known_dates.h"

using namespace calendar;

namespace {

// One slot per month of the range. MonthIndex maps January of kFirstYear to 0 and December of
// kLastYear to kMonths - 1.
constexpr int kMonths = (kLastYear - kFirstYear + 1) * 12;

int MonthIndex(int year, int month) {
  return (year - kFirstYear) * 12 + month - 1;
}

// The % operator keeps the sign of its left operand, so -29 % 7 is -1; adding 7 and reducing again
// gives 6. The offset and weekday sums below go negative and rely on this.
int Mod7(int value) {
  return ((value % 7) + 7) % 7;
}

// One day on from `before` (or back, when `forward` is false), as seen by the walk.
::testing::AssertionResult IsNeighbour(const CalendarCursor& before, const CalendarCursor& after,
                                       DayMove outcome, bool forward) {
  // The expected outcome comes from the cursor before the move: only the last day going forward,
  // or the 1st going back, may leave the month.
  const bool crossed = forward ? before.day == before.daysInMonth : before.day == 1;
  const DayMove want = crossed ? DayMove::OtherMonth : DayMove::SameMonth;
  if (outcome != want) return ::testing::AssertionFailure() << "outcome at " << Describe(before);
  const int step = forward ? 1 : -1;
  // Weekdays run from 1 to 7, so they are shifted to 0 to 6 for the wrap and back again. Forward
  // from 7: (7 - 1 + 1) modulo 7 is 0, giving 1.
  if (after.weekday != Mod7(before.weekday - 1 + step) + 1) {
    return ::testing::AssertionFailure()
           << "weekday " << Describe(before) << " -> " << Describe(after);
  }
  if (after.daysInMonth != calendar::YearMonth{after.year, after.month}.Days()) {
    return ::testing::AssertionFailure() << "length " << Describe(after);
  }
  // Recomputes the weekday of the 1st from the day and weekday just reached, so a move that
  // changes month without refreshing the offset fails here. Day 31 on weekday 2 gives 1 - 30 =
  // -29, so the offset must be 6.
  if (after.firstCellOffset != Mod7(after.weekday - 1 - (after.day - 1))) {
    return ::testing::AssertionFailure() << "offset " << Describe(after);
  }
  const int wantDay = !crossed ? before.day + step : forward ? 1 : after.daysInMonth;
  if (after.day != wantDay) return ::testing::AssertionFailure() << "day " << Describe(after);
  if (crossed) {
    // Counting months as one running number lets a year end need no special case: December 1999 is
    // 1999 * 12 + 11, and one more equals 2000 * 12 + 0, January 2000.
    const int monthIndex = before.year * 12 + before.month - 1 + step;
    if (after.year * 12 + after.month - 1 != monthIndex) {
      return ::testing::AssertionFailure()
             << "month " << Describe(before) << " -> " << Describe(after);
    }
  } else if (after.year != before.year || after.month != before.month) {
    return ::testing::AssertionFailure() << "left the month " << Describe(after);
  }
  return ::testing::AssertionSuccess();
}

bool SharedWithTheClock(int year, int month) {  // firsts from 1 March 1901 to 1 February 2100
  // February 2100 still counts because only its 1st is compared, and the extra leap day comes at
  // the end of that month.
  return year * 12 + month > 1901 * 12 + 2 && year * 12 + month <= 2100 * 12 + 2;
}

// Walks from today's cursor to one end of the range, checking every step, and
// records the offset of each month's first. Returns the cursor at the end.
CalendarCursor Walk(CalendarCursor cursor, bool forward, std::vector<int>& firstOffsets) {
  for (;;) {
    // Recorded before the move, so the 1st of the range's first month is stored too, although the
    // next backward move is refused.
    if (cursor.day == 1)
      firstOffsets[MonthIndex(cursor.year, cursor.month)] = cursor.firstCellOffset;
    const CalendarCursor before = cursor;
    const DayMove outcome = forward ? MoveNextDay(cursor) : MovePrevDay(cursor);
    // A refusal is how the walk ends, and it must leave the cursor untouched. Whether it came at
    // the right date is checked by the caller, from the cursor returned.
    if (outcome == DayMove::Refused) {
      EXPECT_TRUE(SameCursor(cursor, before)) << Describe(cursor);
      return cursor;
    }
    const ::testing::AssertionResult step = IsNeighbour(before, cursor, outcome, forward);
    if (!step) {
      // The function returns a cursor, so the fatal ASSERT macros, which need a void function,
      // cannot be used. The failure is recorded and the walk stops, rather than repeating the
      // error for each remaining day.
      ADD_FAILURE() << step.message();
      return cursor;
    }
    // And straight back again.
    CalendarCursor back = cursor;
    // The outcome is not looked at: a refused move leaves the wrong day in back, and the
    // comparison below catches that.
    forward ? MovePrevDay(back) : MoveNextDay(back);
    if (!SameCursor(back, before)) {
      ADD_FAILURE() << "no way back from " << Describe(cursor) << " to " << Describe(before);
      return cursor;
    }
  }
}

const std::vector<int>& WalkedFirstOffsets() {
  // The walk is long, so it runs once, on the first call, and later tests in the same process
  // share the table. A failure inside it is reported in whichever test called first.
  static const std::vector<int> offsets = [] {
    // Offsets run from 0 to 6, so -1 marks a month whose 1st the walk never reached.
    std::vector<int> found(kMonths, -1);
    const CalendarCursor today = CursorOn(1995, 1, 1);
    const CalendarCursor last = Walk(today, true, found);
    EXPECT_EQ(last.year, kLastYear);
    EXPECT_EQ(last.month, 12);
    EXPECT_EQ(last.day, 31);
    const CalendarCursor first = Walk(today, false, found);
    EXPECT_EQ(first.year, kFirstYear);
    EXPECT_EQ(first.month, 1);
    EXPECT_EQ(first.day, 1);
    return found;
  }();
  return offsets;
}

TEST(CalendarWalk, EveryDayFollowsTheOneBefore) {
  const std::vector<int>& offsets = WalkedFirstOffsets();
  EXPECT_TRUE(std::none_of(offsets.begin(), offsets.end(), [](int o) { return o < 0; }));
}

TEST(CalendarWalk, AgreesWithTheRealCalendarWhereBothHaveTheSameLeapYears) {
  const std::vector<int>& offsets = WalkedFirstOffsets();
  for (int year = 1901; year <= 2100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      if (!SharedWithTheClock(year, month)) continue;
      ASSERT_EQ(offsets[MonthIndex(year, month)], GregorianWeekday(year, month, 1))
          << year << "/" << month;
    }
  }
}

TEST(CalendarWalk, AnyStartingDateGivesTheSameCalendar) {
  const std::vector<int>& offsets = WalkedFirstOffsets();
  // Each date seeds a cursor through the clock, independently of the walk's start in 1995. All
  // four lie in the stretch where both calendars agree, including its first month and its last.
  for (const Date& d :
       {Date{1901, 3, 1}, Date{1969, 7, 20}, Date{2024, 12, 25}, Date{2100, 2, 28}}) {
    EXPECT_EQ(CursorOn(d.year, d.month, d.day).firstCellOffset,
              offsets[MonthIndex(d.year, d.month)])
        << d.year << "/" << d.month;
  }
}

// A cursor on (year, month) as the walk found it, with the given day.
CalendarCursor Walked(int year, int month, int day) {
  CalendarCursor cursor;
  cursor.year = static_cast<int16_t>(year);
  cursor.month = static_cast<int16_t>(month);
  cursor.daysInMonth = static_cast<int16_t>(calendar::YearMonth{year, month}.Days());
  cursor.firstCellOffset = static_cast<int16_t>(WalkedFirstOffsets()[MonthIndex(year, month)]);
  // Comes last because the month's length and offset must already be in place when the day is
  // chosen. The weekday is not filled in by hand here.
  SelectDayOfMonth(cursor, day);
  return cursor;
}

// What a month or year move must give: the walk's month, the day clamped.
::testing::AssertionResult Lands(const CalendarCursor& moved, int year, int month, int day) {
  const CalendarCursor want =
      Walked(year, month, std::min(day, calendar::YearMonth{year, month}.Days()));
  if (SameCursor(moved, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Describe(moved) << ", want " << Describe(want);
}

TEST(CalendarWalk, MonthAndYearMovesAgreeWithWalkingDayByDay) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // Vary the day so that every month also meets the clamp.
      const int day = 27 + (year + month) % 5;
      const CalendarCursor start = Walked(year, month, day);
      // Read back from the cursor, since a short month may not hold the day asked for; the moves
      // start from the day really selected.
      const int requested = start.day;

      CalendarCursor next = start;
      const bool nextOk = MoveNextMonth(next);
      ASSERT_EQ(nextOk, !(year == kLastYear && month == 12)) << Describe(start);
      if (nextOk) {
        ASSERT_TRUE(Lands(next, month == 12 ? year + 1 : year, month % 12 + 1, requested));
      }

      CalendarCursor prev = start;
      const bool prevOk = MovePrevMonth(prev);
      ASSERT_EQ(prevOk, !(year == kFirstYear && month == 1)) << Describe(start);
      if (prevOk) {
        // Adding 10 rather than subtracting 2 keeps the remainder from going negative: January
        // gives 11 % 12 + 1 = 12, December 22 % 12 + 1 = 11.
        ASSERT_TRUE(Lands(prev, month == 1 ? year - 1 : year, (month + 10) % 12 + 1, requested));
      }

      CalendarCursor nextYear = start;
      const bool nextYearOk = MoveNextYear(nextYear);
      ASSERT_EQ(nextYearOk, year < kLastYear) << Describe(start);
      if (nextYearOk) {
        ASSERT_TRUE(Lands(nextYear, year + 1, month, requested));
      }

      CalendarCursor prevYear = start;
      const bool prevYearOk = MovePrevYear(prevYear);
      // Going back a year has a limit of its own, kPrevYearLimit, so the test does not assume that
      // it stops at kFirstYear as MovePrevMonth does.
      ASSERT_EQ(prevYearOk, year > kPrevYearLimit) << Describe(start);
      if (prevYearOk) {
        ASSERT_TRUE(Lands(prevYear, year - 1, month, requested));
      }
    }
  }
}

TEST(CalendarWalk, MovesThereAndBackRestoreTheCursor) {
  // The bounds leave room for all four moves, so none may be refused.
  for (int year = kPrevYearLimit + 1; year < kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // These days exist in every month. A later day could be clamped and not come back: 31 March
      // goes to 30 April and returns as 30 March.
      for (int day : {1, 15, 28}) {
        const CalendarCursor start = Walked(year, month, day);
        CalendarCursor cursor = start;
        ASSERT_TRUE(MoveNextMonth(cursor) && MovePrevMonth(cursor));
        ASSERT_TRUE(SameCursor(cursor, start)) << Describe(start);
        ASSERT_TRUE(MovePrevYear(cursor) && MoveNextYear(cursor));
        ASSERT_TRUE(SameCursor(cursor, start)) << Describe(start);
      }
    }
  }
}

TEST(CalendarWalk, TwelveMonthsMakeAYear) {
  // A step of 7 samples the range yet still meets each position in the four-year leap cycle, since
  // 7 and 4 share no factor.
  for (int year = kFirstYear; year < kLastYear; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      CalendarCursor byYear = Walked(year, month, 28);
      CalendarCursor byMonths = byYear;
      ASSERT_TRUE(MoveNextYear(byYear));
      for (int i = 0; i < 12; ++i) ASSERT_TRUE(MoveNextMonth(byMonths));
      ASSERT_TRUE(SameCursor(byYear, byMonths)) << Describe(byYear) << " / " << Describe(byMonths);
    }
  }
}

}  // namespace
