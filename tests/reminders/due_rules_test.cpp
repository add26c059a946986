/*
 * Checks how Evaluate sorts reminders. Given the notes, the delivered keys, the present moment,
 * the last look and the minutes before, it puts what has fallen due into onTime, missed or
 * passedOver and gives the next due time still ahead. Moments are passed in as local seconds, so a
 * test plays a late timer, a clock set back or a restart just by choosing numbers. The helpers
 * that pick the months to read and forget old keys are checked at the end.
 */
#include "reminders/rules/due_rules.h"

#include <gtest/gtest.h>

#include "reminders_test_support.h"

namespace {

using namespace reminders_test;
using reminders::Evaluate;
using reminders::Reminder;

constexpr Date kMay6{2024, 5, 6};
constexpr Date kMay5{2024, 5, 5};
constexpr Date kMay7{2024, 5, 7};

// Kept in order of time; tests below rely on index 0 being the 9:30 note.
const std::vector<Reminder> kDay = {
    Note(kMay6, 9, 30, "9:30 AM Dentist"),
    Note(kMay6, 10, 0, "10:00 AM Call Bob"),
    Note(kMay6, 14, 15, "2:15 PM Gym"),
};

struct MinutesBeforeCase {
  int minutesBefore;
  int64_t due;
};

TEST(DueRulesTest, MinutesBeforeMoveTheDueTime) {
  const MinutesBeforeCase cases[] = {
      {0, At(kMay6, 9, 30)},  {5, At(kMay6, 9, 25)},  {10, At(kMay6, 9, 20)},
      {15, At(kMay6, 9, 15)}, {30, At(kMay6, 9, 0)},  {60, At(kMay6, 8, 30)},
  };
  for (const MinutesBeforeCase& c : cases) {
    // 8:00 lies before the earliest due time in the table, 8:30 for 60 minutes, so no row may
    // announce anything yet.
    const auto result = Evaluate(kDay, {}, At(kMay6, 8, 0), At(kMay6, 7, 59), c.minutesBefore);
    EXPECT_EQ(result.nextDue, c.due) << c.minutesBefore;
    EXPECT_TRUE(result.onTime.empty());
    // At the due time itself it is on time, not a minute earlier.
    EXPECT_EQ(Texts(Evaluate(kDay, {}, c.due, c.due - 60, c.minutesBefore).onTime),
              std::vector<std::string>{"9:30 AM Dentist"});
    EXPECT_TRUE(Evaluate(kDay, {}, c.due - 1, c.due - 60, c.minutesBefore).onTime.empty());
  }
}

TEST(DueRulesTest, StoredMinutesBeforeOutsideTheChoicesReadAsZero) {
  for (int choice : reminders::kMinutesBeforeChoices) {
    EXPECT_EQ(reminders::MinutesBeforeFromStored(choice), choice);
  }
  // 1 and 20 lie between valid choices, so a stored value is not rounded to the nearest one but
  // dropped to 0.
  for (int bad : {-5, 1, 20, 61, 1440}) EXPECT_EQ(reminders::MinutesBeforeFromStored(bad), 0);
}

// How the reminders of kDay sort at a moment, given the last look.
struct SortCase {
  const char* name;
  int64_t now;
  std::optional<int64_t> lastLook;
  std::vector<std::string> onTime;
  std::vector<std::string> missed;
  std::vector<std::string> passedOver;
  // The default suits rows where 9:30 and 10:00 are both past, leaving only the 2:15 PM note;
  // other rows give their own.
  int64_t nextDue = At(kMay6, 14, 15);
  int minutesBefore = 0;
};

TEST(DueRulesTest, SortsByTheirDueTimeAndTheLastLook) {
  // The rows fix three outcomes. A reminder up to 90 seconds late is on time, even if the last
  // look came after its due time (9:31:30, last look 9:31). One that is later is missed if it fell
  // due after the last look, or if there was none. If it was due at or before the last look, as
  // 10:00 is at 10:05 with a last look at 10:00, the note was not there then and is passed over.
  const SortCase cases[] = {
      {"the agent wakes at 9:30", At(kMay6, 9, 30, 1), At(kMay6, 9, 0), {"9:30 AM Dentist"}, {}, {},
       At(kMay6, 10, 0)},
      {"a timer a minute late", At(kMay6, 9, 31), At(kMay6, 9, 0), {"9:30 AM Dentist"}, {}, {},
       At(kMay6, 10, 0)},
      {"forward jump over two",
       At(kMay6, 11, 0),
       At(kMay6, 9, 0),
       {},
       {"9:30 AM Dentist", "10:00 AM Call Bob"},
       {}},
      {"start after two fell due",
       At(kMay6, 10, 30),
       std::nullopt,
       {},
       {"9:30 AM Dentist", "10:00 AM Call Bob"},
       {}},
      {"start just after one", At(kMay6, 10, 0, 30), std::nullopt, {"10:00 AM Call Bob"},
       {"9:30 AM Dentist"}, {}},
      {"written after its time had passed",
       At(kMay6, 12, 0, 30),
       At(kMay6, 12, 0),
       {},
       {},
       {"9:30 AM Dentist", "10:00 AM Call Bob"}},
      {"the last of the grace", At(kMay6, 9, 31, 30), At(kMay6, 9, 31), {"9:30 AM Dentist"}, {}, {},
       At(kMay6, 10, 0)},
      // The last look saw the due time itself: not there then, so passed over.
      {"due at the moment of the last look",
       At(kMay6, 10, 5),
       At(kMay6, 10, 0),
       {},
       {},
       {"9:30 AM Dentist", "10:00 AM Call Bob"}},
      {"note at the moment of the last look, 15 minutes before",
       At(kMay6, 9, 30, 30),
       At(kMay6, 9, 30),
       {},
       {},
       {"9:30 AM Dentist"},
       At(kMay6, 9, 45),
       15},
  };
  for (const SortCase& c : cases) {
    const auto result = Evaluate(kDay, {}, c.now, c.lastLook, c.minutesBefore);
    EXPECT_EQ(Texts(result.onTime), c.onTime) << c.name;
    EXPECT_EQ(Texts(result.missed), c.missed) << c.name;
    EXPECT_EQ(Texts(result.passedOver), c.passedOver) << c.name;
    EXPECT_EQ(result.nextDue, c.nextDue) << c.name;
  }
}

TEST(DueRulesTest, LargerMinutesBeforeAnnounceANoteStillToComeAtOnce) {
  // 15 minutes before, set at 9:20, for a note at 9:30: due 9:15, already
  // looked past, but the note's own time is still ahead.
  const auto result = Evaluate(kDay, {}, At(kMay6, 9, 20, 30), At(kMay6, 9, 20), 15);
  // By the due time alone this would be passed over: 9:15 is more than five minutes ago and before
  // the last look at 9:20. That 9:30 is still ahead is what makes it on time.
  EXPECT_EQ(Texts(result.onTime), std::vector<std::string>{"9:30 AM Dentist"});
}

TEST(DueRulesTest, NotesOfEarlierDaysAreNeverAnnounced) {
  const std::vector<Reminder> days = {Note(kMay5, 23, 50, "11:50 PM Yesterday"),
                                      Note(kMay6, 0, 5, "0:05 AM Today")};
  // With no last look, 23:50 and 0:05 are both late enough to be missed, by 40 and 25 minutes.
  // Only its date keeps the first one out, and it must turn up in none of the lists.
  const auto result = Evaluate(days, {}, At(kMay6, 0, 30), std::nullopt, 0);
  EXPECT_EQ(Texts(result.missed), std::vector<std::string>{"0:05 AM Today"});
  EXPECT_TRUE(result.onTime.empty());
  EXPECT_TRUE(result.passedOver.empty());
}

TEST(DueRulesTest, AMinutesBeforeReachBackOverMidnight) {
  const std::vector<Reminder> days = {Note(kMay7, 0, 10, "0:10 AM Night train")};
  // Ten past midnight less 30 minutes is 23:40 of the day before, so a reminder can fall due on a
  // date that is not its note's.
  EXPECT_EQ(Evaluate(days, {}, At(kMay6, 22, 0), At(kMay6, 21, 59), 30).nextDue,
            At(kMay6, 23, 40));
  EXPECT_EQ(Texts(Evaluate(days, {}, At(kMay6, 23, 40), At(kMay6, 23, 39), 30).onTime),
            std::vector<std::string>{"0:10 AM Night train"});
}

TEST(DueRulesTest, AClockSetBackNeverRepeatsAReminder) {
  reminders::DeliveredSet delivered;
  auto first = Evaluate(kDay, delivered, At(kMay6, 9, 30), At(kMay6, 9, 29), 0);
  ASSERT_EQ(first.onTime.size(), 1u);
  delivered.insert(reminders::KeyOf(first.onTime[0]));
  // The clock goes back to 9:00 and runs over 9:30 again.
  const auto back = Evaluate(kDay, delivered, At(kMay6, 9, 0), At(kMay6, 9, 30), 0);
  // The last look is now later than the present moment. 9:30 lies ahead again, but its key is
  // already delivered, so the next due time skips to 10:00.
  EXPECT_EQ(back.nextDue, At(kMay6, 10, 0));
  // The same arguments as the first call apart from the delivered key, so the key alone keeps 9:30
  // quiet.
  const auto again = Evaluate(kDay, delivered, At(kMay6, 9, 30), At(kMay6, 9, 29), 0);
  EXPECT_TRUE(again.onTime.empty());
  EXPECT_TRUE(again.missed.empty());
}

TEST(DueRulesTest, AnEditedNoteIsANewReminderAndTheOldOneIsGone) {
  reminders::DeliveredSet delivered = {reminders::KeyOf(kDay[0])};
  std::vector<Reminder> edited = kDay;
  // The text is part of the key, so the edit gives a key that the delivered set does not hold.
  edited[0].text = "9:30 AM Dentist, bring card";
  const auto result = Evaluate(edited, delivered, At(kMay6, 9, 30), At(kMay6, 9, 29), 0);
  EXPECT_EQ(Texts(result.onTime), std::vector<std::string>{"9:30 AM Dentist, bring card"});
}

TEST(DueRulesTest, NothingLeftToComeHasNoNextDue) {
  EXPECT_FALSE(Evaluate(kDay, {}, At(kMay6, 15, 0), At(kMay6, 14, 59), 0).nextDue.has_value());
  EXPECT_FALSE(Evaluate({}, {}, At(kMay6, 15, 0), std::nullopt, 0).nextDue.has_value());
}

TEST(DueRulesTest, MonthsToReadCrossTheYearEnd) {
  const auto december = reminders::MonthsToRead(Date{2024, 12, 31});
  // The next month is needed as well, because a note soon after midnight on the 1st can fall due
  // on the evening of the 31st. The extra parentheses keep the comma in the braces from splitting
  // the macro's arguments.
  EXPECT_EQ(december.first, (calendar::YearMonth{2024, 12}));
  EXPECT_EQ(december.second, (calendar::YearMonth{2025, 1}));
}

TEST(DueRulesTest, DeliveredKeysOfEarlierDaysAreForgotten) {
  reminders::DeliveredSet delivered = {reminders::KeyOf(Note(kMay5, 9, 0, "9:00 AM Old")),
                                       reminders::KeyOf(kDay[0]), "not a key"};
  reminders::ForgetEarlierDays(delivered, kMay6);
  // Text that is no key goes too, so stray entries do not stay in the set for good.
  EXPECT_EQ(delivered, (reminders::DeliveredSet{reminders::KeyOf(kDay[0])}));
}

}  // namespace
