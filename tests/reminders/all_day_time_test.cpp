/*
 * Checks the times offered for all-day reminders and the text they are stored as. An AllDayAt
 * without a value means never; otherwise it is the minute of the day, so 0 is midnight and must
 * not be taken for "off".
 */
#include "reminders/rules/all_day_time.h"

#include <gtest/gtest.h>

namespace {

using reminders::AllDayAt;

TEST(AllDayTimeTest, NeverThenEveryHalfHourOfTheDay) {
  const std::vector<AllDayAt> choices = reminders::AllDayChoices();
  // Never plus 48 half hours makes 49. Index 19 is therefore 18 half hours after midnight, minute
  // 540 or 9:00.
  ASSERT_EQ(choices.size(), 49u);
  EXPECT_EQ(choices.front(), std::nullopt);
  EXPECT_EQ(choices[1], 0);
  EXPECT_EQ(choices[19], reminders::kAllDayDefaultMinute);
  EXPECT_EQ(choices.back(), 23 * 60 + 30);
}

TEST(AllDayTimeTest, EveryChoiceIsStoredAndReadBack) {
  for (const AllDayAt at : reminders::AllDayChoices()) {
    EXPECT_EQ(reminders::AllDayAtFromStored(reminders::AllDayAtText(at)), at)
        << reminders::AllDayAtText(at);
  }
}

struct StoredCase {
  const char* stored;
  AllDayAt expected;
};

TEST(AllDayTimeTest, AStoredTextThatIsNoChoiceReadsAsNineInTheMorning) {
  const StoredCase cases[] = {
      {"09:00", 9 * 60},
      {"never", std::nullopt},
      {"00:00", 0},
      {"23:30", 23 * 60 + 30},
      {"12:30", 12 * 60 + 30},
      // Not one of the choices, or no time at all.
      {"08:15", 9 * 60},
      {"24:00", 9 * 60},
      {"23:60", 9 * 60},
      {"9:00", 9 * 60},
      {"09-00", 9 * 60},
      {"-1:30", 9 * 60},
      {"0a:00", 9 * 60},
      {"09:00 ", 9 * 60},
      {"Never", 9 * 60},
      {"", 9 * 60},
  };
  // Reading is strict: 08:15 is a real time but no choice, and a missing zero, a trailing space or
  // a capital letter is enough to give 9:00 instead.
  for (const StoredCase& c : cases) {
    EXPECT_EQ(reminders::AllDayAtFromStored(c.stored), c.expected) << "\"" << c.stored << "\"";
  }
  EXPECT_EQ(reminders::AllDayAtText(std::nullopt), "never");
  EXPECT_EQ(reminders::AllDayAtText(7 * 60 + 30), "07:30");
}

}  // namespace
