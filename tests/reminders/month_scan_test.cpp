/*
 * Checks which reminders a scan of the month files yields and when it reports that they must be
 * read again. The tests write month files into a temporary directory, let the scan read the month
 * of a given day and the one after it, and compare the texts or pass the list to Evaluate for the
 * next due moment. A record is a two-digit day directly followed by the time and the text, so
 * "069:30 AM Dentist" is 9:30 on the 6th. Changed is asked after a Read, which sets what it
 * compares with.
 */
#include "reminders/rules/month_scan.h"

#include <gtest/gtest.h>

#include "notes/month_notes_file.h"
#include "reminders_test_support.h"
#include "tests/support/cut_time_note.h"

namespace {

using namespace reminders_test;

class MonthScanTest : public TempDirectoryTest {
 protected:
  void WriteMonth(int year, int month, const std::string& records) {
    WriteFile(notes::MonthNotesFileName(DataDirectory(), {year, month}), records);
  }
  // Takes a new scan each time, so nothing read earlier can answer. If no reminder is found the
  // result is empty, which equals no expected moment.
  std::optional<int64_t> NextDue(int64_t now, int minutesBefore = 0) {
    reminders::MonthScan scan(DataDirectory());
    const auto list = scan.Read(reminders::DateOfLocalSeconds(now));
    return reminders::Evaluate(list, {}, now, now - 1, minutesBefore).nextDue;
  }
};

// The next reminder from a moment late in a day, wherever the next note lies.
struct LookAheadCase {
  const char* name;
  int64_t now;
  int year, month;
  const char* records;
  int64_t nextDue;
};

// Several cases have their note in the month after the current day's, up to its last day, so
// reading the current month alone would not find them. The 9:33 note must keep its minute and not
// move to a half hour.
TEST_F(MonthScanTest, TheNextDueReminderLiesAcrossMidnightMonthAndYearEnds) {
  const LookAheadCase cases[] = {
      {"same day", At({2024, 5, 6}, 9, 0), 2024, 5, "069:30 AM Dentist\n",
       At({2024, 5, 6}, 9, 30)},
      {"between slots, at its own minute", At({2024, 5, 6}, 9, 0), 2024, 5, "069:33 AM Dentist\n",
       At({2024, 5, 6}, 9, 33)},
      {"across midnight", At({2024, 5, 6}, 23, 0), 2024, 5, "070:15 AM Early train\n",
       At({2024, 5, 7}, 0, 15)},
      {"across a month end", At({2024, 4, 30}, 22, 0), 2024, 5, "018:00 AM May Day\n",
       At({2024, 5, 1}, 8, 0)},
      {"across a leap day", At({2024, 2, 28}, 22, 0), 2024, 2, "2911:59 PM Leap\n",
       At({2024, 2, 29}, 23, 59)},
      {"across a year end", At({2024, 12, 31}, 23, 30), 2025, 1, "010:05 AM New Year call\n",
       At({2025, 1, 1}, 0, 5)},
      {"late in the next month", At({2024, 12, 31}, 23, 30), 2025, 1, "317:00 PM End of Jan\n",
       At({2025, 1, 31}, 19, 0)},
  };
  for (const LookAheadCase& c : cases) {
    // Each case starts without the files of the one before, so only its own record can be found.
    std::filesystem::remove_all(DataDirectory());
    WriteMonth(c.year, c.month, c.records);
    EXPECT_EQ(NextDue(c.now), c.nextDue) << c.name;
  }
}

// The moment returned is that of the reminder, not of the note: 0:10 on 1 January less 15 minutes
// is 23:55 on 31 December.
TEST_F(MonthScanTest, MinutesBeforeReachIntoThePreviousMonthsLastDay) {
  WriteMonth(2025, 1, "010:10 AM Fireworks\n");
  EXPECT_EQ(NextDue(At({2024, 12, 31}, 23, 0), 15), At({2024, 12, 31}, 23, 55));
}

TEST_F(MonthScanTest, ANoteEditedOrDeletedBeforeItsTimeIsSeen) {
  WriteMonth(2024, 5, "069:30 AM Dentist\n0610:00 AM Call Bob\n");
  reminders::MonthScan scan(DataDirectory());
  const Date today{2024, 5, 6};
  EXPECT_EQ(Texts(scan.Read(today)),
            (std::vector<std::string>{"9:30 AM Dentist", "10:00 AM Call Bob"}));
  EXPECT_FALSE(scan.Changed(today));

  WriteMonth(2024, 5, "069:45 AM Dentist moved\n");
  EXPECT_TRUE(scan.Changed(today));
  const auto list = scan.Read(today);
  EXPECT_EQ(Texts(list), std::vector<std::string>{"9:45 AM Dentist moved"});
  // At the old time nothing may be announced any more; the moved note is still ahead.
  const auto at930 = reminders::Evaluate(list, {}, At(today, 9, 30), At(today, 9, 29), 0);
  EXPECT_TRUE(at930.onTime.empty());
  EXPECT_EQ(at930.nextDue, At(today, 9, 45));

  std::filesystem::remove(notes::MonthNotesFileName(DataDirectory(), {2024, 5}));
  // A file that has gone counts as a change too, and reading then gives an empty list.
  EXPECT_TRUE(scan.Changed(today));
  EXPECT_TRUE(scan.Read(today).empty());
}

TEST_F(MonthScanTest, ANewDayOfAnotherMonthCountsAsChanged) {
  reminders::MonthScan scan(DataDirectory());
  (void)scan.Read(Date{2024, 5, 31});
  EXPECT_FALSE(scan.Changed(Date{2024, 5, 31}));
  // No file is written here; the day alone moves the scan on to June and July.
  EXPECT_TRUE(scan.Changed(Date{2024, 6, 1}));
}

TEST_F(MonthScanTest, ReadsWithoutWritingOrRemovingAnything) {
  // The window removes an empty month file when it loads it; the scan leaves it.
  WriteMonth(2024, 5, "");
  // June is the second month the scan reads, so its missing file must not be created either.
  const std::string june = notes::MonthNotesFileName(DataDirectory(), {2024, 6});
  reminders::MonthScan scan(DataDirectory());
  EXPECT_TRUE(scan.Read(Date{2024, 5, 6}).empty());
  EXPECT_TRUE(std::filesystem::exists(notes::MonthNotesFileName(DataDirectory(), {2024, 5})));
  EXPECT_FALSE(std::filesystem::exists(june));
}

TEST_F(MonthScanTest, AnUnreadableMonthGivesNoRemindersAndIsNamed) {
  // A directory under the month file's name cannot be read as a file, whatever the user's
  // permissions. June must still come through.
  std::filesystem::create_directories(notes::MonthNotesFileName(DataDirectory(), {2024, 5}));
  WriteMonth(2024, 6, "019:00 AM June\n");
  reminders::MonthScan scan(DataDirectory());
  EXPECT_EQ(Texts(scan.Read(Date{2024, 5, 6})), std::vector<std::string>{"9:00 AM June"});
  ASSERT_EQ(scan.unreadable().size(), 1u);
}

// A note whose text names another time than its slot (another program's
// file) is due at its slot's time, as the export and the sync take it.
TEST_F(MonthScanTest, ANoteWhoseTextNamesAnotherTimeIsDueAtItsSlotsTime) {
  WriteMonth(2024, 5, CutTimeMonthFile(6));
  // Counting starts at midnight, so the whole day still lies ahead.
  EXPECT_EQ(NextDue(At({2024, 5, 6}, 0, 0)), At({2024, 5, 6}, kCutTimeHour, kCutTimeMinute));
}

// The record without a text is skipped, and the one after it is still read.
TEST_F(MonthScanTest, ALineWithoutANotePartRemindsOfNothing) {
  WriteMonth(2024, 5, "069:30 AM\n0610:00 AM Gym\n");
  reminders::MonthScan scan(DataDirectory());
  EXPECT_EQ(Texts(scan.Read(Date{2024, 5, 6})), std::vector<std::string>{"10:00 AM Gym"});
}

// The core holds texts as UTF-8 whichever encoding the file has, and UTF-8
// is what the agent sends.
TEST_F(MonthScanTest, NotesInAnyScriptComeAsUtf8) {
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows, here the 0 of the day. For the same reason the d is written as \x64.
  WriteMonth(2024, 5, "\xEF\xBB\xBF" "069:30 AM \xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80\n");
  // The byte FC is never valid in UTF-8, and here it must come out as C3 BC.
  WriteMonth(2024, 6, "069:30 AM Zahnarzt M\xFCller\n");  // Windows-1252
  reminders::MonthScan scan(DataDirectory());
  // Today's month and the next.
  EXPECT_EQ(Texts(scan.Read(Date{2024, 5, 6})),
            (std::vector<std::string>{"9:30 AM \xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80",
                                      "9:30 AM Zahnarzt M\xC3\xBCller"}));
}

}  // namespace
