/*
 * Checks the wording of notices and the keys they carry, for a reminder on time and for missed
 * ones. Reminders are built in memory with Note, so no files are involved.
 */
#include "reminders/rules/notices.h"

#include <gtest/gtest.h>

#include "reminders_test_support.h"

namespace {

using namespace reminders_test;

const Date kToday{2024, 5, 6};

// The key joins the date, the time as a zero-padded 24-hour clock and the full text, which is why
// the time appears twice in it.
TEST(NoticesTest, OnTimeSaysTheNoteAndItsDate) {
  const auto notice = reminders::OnTimeNotice(Note(kToday, 9, 30, "9:30 AM Dentist"));
  EXPECT_EQ(notice.summary, "9:30 AM Dentist");
  EXPECT_EQ(notice.body, "Monday, the Sixth day of May, 2024");
  EXPECT_EQ(notice.day, kToday);
  EXPECT_EQ(notice.keys, std::vector<std::string>{"2024-05-06 09:30 9:30 AM Dentist"});
}

struct MissedCase {
  int count;
  std::vector<std::string> summaries;
};

// Three missed reminders give three notices, but four give a single one with the count as its
// summary.
TEST(NoticesTest, UpToThreeMissedComeOneByOneMoreAsOne) {
  const std::vector<reminders::Reminder> all = {
      Note(kToday, 8, 0, "8:00 AM A"), Note(kToday, 8, 5, "8:05 AM B"),
      Note(kToday, 8, 10, "8:10 AM C"), Note(kToday, 8, 15, "8:15 AM D"),
      Note(kToday, 8, 20, "8:20 AM E")};
  const MissedCase cases[] = {
      {0, {}},
      {1, {"missed, 8:00 AM A"}},
      {3, {"missed, 8:00 AM A", "missed, 8:05 AM B", "missed, 8:10 AM C"}},
      {4, {"4 missed reminders"}},
      {5, {"5 missed reminders"}},
  };
  for (const MissedCase& c : cases) {
    const std::vector<reminders::Reminder> missed(all.begin(), all.begin() + c.count);
    const auto notices = reminders::MissedNotices(missed);
    std::vector<std::string> summaries;
    // Summed over the notices, so four reminders in one combined notice must still give four keys.
    std::size_t keys = 0;
    for (const auto& notice : notices) {
      summaries.push_back(notice.summary);
      keys += notice.keys.size();
    }
    EXPECT_EQ(summaries, c.summaries) << c.count;
    EXPECT_EQ(keys, std::size_t(c.count)) << "every missed one is marked delivered";
  }
  // The combined body names the shared date once, then gives each reminder a line in list order.
  const auto combined = reminders::MissedNotices(all);
  EXPECT_EQ(combined[0].body,
            "Monday, the Sixth day of May, 2024\nmissed, 8:00 AM A\nmissed, 8:05 AM B\n"
            "missed, 8:10 AM C\nmissed, 8:15 AM D\nmissed, 8:20 AM E");
}

}  // namespace
