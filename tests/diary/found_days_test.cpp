/*
 * Checks the list of days a search has found, which works as a history of at most 99 hits in slots
 * numbered from 1. The field count says how many slots are filled and position which one is shown,
 * with 0 for none. A new hit goes into the slot after position and cuts off whatever lay beyond
 * it; when slot 99 is already shown, the oldest hit drops out instead. Tests set position directly
 * to stand for walking back through the hits.
 */
#include "diary/found_days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace diary;

namespace {

// Year and month come from quotient and remainder of n by 12, so no two numbers share both.
// Day(500) is 1041-09-05. Some results are on no calendar, such as Day(121), 29 February 1010,
// which works because the list does not check the length of a month.
calendar::Date Day(int n) {  // a distinct date for hit number n [1, 9999]
  calendar::Date date;
  date.year = static_cast<int16_t>(1000 + n / 12);
  date.month = static_cast<int16_t>(1 + n % 12);
  date.day = static_cast<int16_t>(1 + n % 31);
  return date;
}

// Reads the filled slots in order, so slot n ends up at index n - 1. A slot that fails is reported
// but still takes its place, which keeps later indexing in range.
std::vector<calendar::Date> Slots(const FoundDayList& list) {
  std::vector<calendar::Date> dates;
  for (int slot = 1; slot <= list.count; ++slot) {
    calendar::Date date;
    EXPECT_TRUE(FoundDayDate(list, slot, date)) << slot;
    dates.push_back(date);
  }
  return dates;
}

TEST(FoundDayListTest, StartsEmpty) {
  const FoundDayList list;
  EXPECT_EQ(list.position, 0);
  EXPECT_EQ(list.count, 0);
}

TEST(FoundDayListTest, FirstHitAfterClearingFillsSlotOne) {
  FoundDayList list;
  for (int n = 1; n <= 5; ++n) AppendFoundDay(list, Day(n));
  list.position = 3;
  ClearFoundDays(list);
  EXPECT_EQ(list.position, 0);
  EXPECT_EQ(list.count, 0);
  calendar::Date date;
  // Slot 2 was filled before the clearing, so only the check against count can refuse it now.
  EXPECT_FALSE(FoundDayDate(list, 2, date)) << "a slot beyond count is never read";
  ASSERT_TRUE(AppendFoundDay(list, Day(7)));
  EXPECT_EQ(list.position, 1);
  EXPECT_EQ(list.count, 1);
  EXPECT_TRUE(FoundDayDate(list, 1, date));
  EXPECT_EQ(date, Day(7));
  EXPECT_FALSE(FoundDayDate(list, 2, date));
}

// Slots store the name without a directory, and FoundDayFileName joins one on request, so the same
// list serves different directories. Slot 0 and slots beyond count give an empty name.
TEST(FoundDayListTest, SlotsHoldBareNamesAndGiveBackTheirDates) {
  FoundDayList list;
  const calendar::Date christmas{1995, 12, 25};
  ASSERT_TRUE(AppendFoundDay(list, christmas));
  EXPECT_STREQ(list.slots[1], "19951225.DIA");
  calendar::Date date;
  ASSERT_TRUE(FoundDayDate(list, 1, date));
  EXPECT_EQ(date, christmas);
  EXPECT_EQ(FoundDayFileName(list, "VESPRDAT", 1), "VESPRDAT/19951225.DIA");
  EXPECT_EQ(FoundDayFileName(list, "/some/where", 1), "/some/where/19951225.DIA");
  EXPECT_EQ(FoundDayFileName(list, "VESPRDAT", 2), "");
  EXPECT_EQ(FoundDayFileName(list, "VESPRDAT", 0), "");
}

TEST(FoundDayListTest, HitsInTheNormalCourseGrowTheList) {
  FoundDayList list;
  for (int n = 1; n <= 99; ++n) {
    ASSERT_TRUE(AppendFoundDay(list, Day(n)));
    EXPECT_EQ(list.position, n);
    EXPECT_EQ(list.count, n);
  }
  const std::vector<calendar::Date> dates = Slots(list);
  for (int n = 1; n <= 99; ++n) EXPECT_EQ(dates[n - 1], Day(n));
}

// With all 99 slots taken the oldest hit goes, and slot 98 (">>") is still
// the hit before the one shown.
TEST(FoundDayListTest, FullListKeepsTheLatest99) {
  FoundDayList list;
  for (int n = 1; n <= 99; ++n) AppendFoundDay(list, Day(n));
  for (int n = 100; n <= 250; ++n) {
    ASSERT_TRUE(AppendFoundDay(list, Day(n)));
    EXPECT_EQ(list.position, 99);
    EXPECT_EQ(list.count, 99);
    calendar::Date shown, before, oldest;
    ASSERT_TRUE(FoundDayDate(list, 99, shown));
    ASSERT_TRUE(FoundDayDate(list, 98, before));
    ASSERT_TRUE(FoundDayDate(list, 1, oldest));
    EXPECT_EQ(shown, Day(n));
    EXPECT_EQ(before, Day(n - 1));
    // With n at 100, Day(1) has dropped out and slots 1 to 99 hold Day(2) to Day(100), hence n -
    // 98 for slot 1.
    EXPECT_EQ(oldest, Day(n - 98));
  }
}

// A list and the place in it from which the next hit arrives; shown may be 0, before the first
// slot.
struct WalkedBackCase {
  const char* name;
  int hitsBefore;  // filled slots
  int shown;       // position after walking back with ">>"
};

class HitAfterWalkingBackTest : public ::testing::TestWithParam<WalkedBackCase> {};

// The hit takes the slot after the one shown and the later slots are dropped,
// so "<<" has nothing left to show that a hit did not fill.
TEST_P(HitAfterWalkingBackTest, TakesTheNextSlotAndDropsTheLaterOnes) {
  const WalkedBackCase& c = GetParam();
  FoundDayList list;
  for (int n = 1; n <= c.hitsBefore; ++n) AppendFoundDay(list, Day(n));
  list.position = static_cast<int16_t>(c.shown);
  // With 3 hits and slot 1 shown, the new hit overwrites slot 2 and count falls from 3 to 2, so
  // the old slot 3 is out of reach.
  ASSERT_TRUE(AppendFoundDay(list, Day(500)));
  EXPECT_EQ(list.position, c.shown + 1);
  EXPECT_EQ(list.count, c.shown + 1);
  const std::vector<calendar::Date> dates = Slots(list);
  for (int n = 1; n <= c.shown; ++n) EXPECT_EQ(dates[n - 1], Day(n));
  EXPECT_EQ(dates.back(), Day(500));
  // Another hit then goes on in the normal course (a full list drops its oldest).
  ASSERT_TRUE(AppendFoundDay(list, Day(501)));
  // From slot 98 of a full list the first new hit lands in slot 99, and the second finds the list
  // full again: 100 is capped to 99 and Day(500) moves down to slot 98.
  const int expected = std::min(c.shown + 2, 99);
  EXPECT_EQ(list.position, expected);
  EXPECT_EQ(list.count, expected);
  calendar::Date shown, before;
  ASSERT_TRUE(FoundDayDate(list, expected, shown));
  ASSERT_TRUE(FoundDayDate(list, expected - 1, before));
  EXPECT_EQ(shown, Day(501));
  EXPECT_EQ(before, Day(500));
}

INSTANTIATE_TEST_SUITE_P(Lists, HitAfterWalkingBackTest,
                         ::testing::Values(WalkedBackCase{"ThreeHitsBackTwice", 3, 1},
                                           WalkedBackCase{"ThreeHitsBackOnce", 3, 2},
                                           WalkedBackCase{"FullListBackOnce", 99, 98},
                                           WalkedBackCase{"FullListBackToFirst", 99, 1},
                                           WalkedBackCase{"OpeningDayShown", 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A name has four digits for the year and two each for month and day, so years must lie in 1000 to
// 9999, months in 1 to 12 and days in 1 to 31. A refused date leaves the list unchanged.
TEST(FoundDayListTest, RefusesDatesThatNameNoFourDigitFile) {
  FoundDayList list;
  const calendar::Date refused[] = {{999, 12, 31}, {10000, 1, 1}, {1995, 0, 5}, {1995, 13, 5},
                                    {1995, 1, 0},  {1995, 1, 32}, {-1, -1, -1}};
  for (const calendar::Date& date : refused) {
    EXPECT_FALSE(AppendFoundDay(list, date));
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.position, 0);
  }
  EXPECT_TRUE(AppendFoundDay(list, calendar::Date{1995, 2, 30}));  // walked like any other date
}

// Whatever bytes a slot holds, reading its date stays inside the slot.
TEST(FoundDayListTest, BrokenSlotsAndFieldsAreNeverReadOutOfBounds) {
  FoundDayList list;
  AppendFoundDay(list, Day(1));
  AppendFoundDay(list, Day(2));
  AppendFoundDay(list, Day(3));
  std::memset(list.slots[1], '9', kDiaryNameSize);  // no zero byte
  // The length is right but a letter stands where the month begins, so the digits themselves have
  // to be checked.
  std::strcpy(list.slots[2], "1995X225.DIA");
  calendar::Date date{1, 2, 3};
  EXPECT_FALSE(FoundDayDate(list, 1, date));
  EXPECT_FALSE(FoundDayDate(list, 2, date));
  // A failed read must leave the caller's date as it was.
  EXPECT_EQ(date, (calendar::Date{1, 2, 3}));
  EXPECT_TRUE(FoundDayDate(list, 3, date));

  // Slot 120 is within this count but beyond the 99 real slots, so count alone must not be trusted
  // as a bound. The negative position is treated like 0: the next hit goes into slot 1 and count
  // is set afresh.
  list.count = 150;
  list.position = -4;
  EXPECT_FALSE(FoundDayDate(list, 120, date));
  ASSERT_TRUE(AppendFoundDay(list, Day(9)));
  EXPECT_EQ(list.position, 1);
  EXPECT_EQ(list.count, 1);
}

}  // namespace
