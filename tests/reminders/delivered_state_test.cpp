/*
 * Checks the memory of what has been announced. KeyOf turns a reminder into one line of text, a
 * DeliveredSet holds such lines, saving and loading carry the set through a file, and Evaluate
 * leaves out the reminders whose keys it holds. The tests follow that path over a restart, then
 * try damaged files, a save that fails, and keys whose parts contain the separators themselves.
 */
#include "reminders/rules/delivered_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "reminders_test_support.h"

namespace {

using namespace reminders_test;
using reminders::DeliveredSet;

const Date kToday{2024, 5, 6};
const std::vector<reminders::Reminder> kDay = {Note(kToday, 9, 30, "9:30 AM Dentist"),
                                               Note(kToday, 10, 0, "10:00 AM Call Bob")};

class DeliveredStateTest : public TempDirectoryTest {};

TEST_F(DeliveredStateTest, ARestartAnnouncesNothingTwice) {
  const std::string path = Path("state");
  DeliveredSet delivered;
  // The first run announces 9:30 on time, then stops.
  const auto first = reminders::Evaluate(kDay, delivered, At(kToday, 9, 30), At(kToday, 9, 29), 0);
  ASSERT_EQ(first.onTime.size(), 1u);
  delivered.insert(reminders::KeyOf(first.onTime[0]));
  ASSERT_TRUE(reminders::SaveDeliveredState(path, delivered).ok());

  // The next run starts at 10:30 with what the file kept: only 10:00 is missed.
  const DeliveredSet kept = reminders::LoadDeliveredState(path);
  EXPECT_EQ(kept, delivered);
  // No last look means a first look after a start. 10:00 is half an hour late and so missed, while
  // 9:30, just as past, stays silent only because its key was kept.
  const auto second = reminders::Evaluate(kDay, kept, At(kToday, 10, 30), std::nullopt, 0);
  EXPECT_EQ(Texts(second.missed), std::vector<std::string>{"10:00 AM Call Bob"});
  EXPECT_TRUE(second.onTime.empty());
}

TEST_F(DeliveredStateTest, TheFileIsPlainTextWithAHeader) {
  const std::string path = Path("state");
  ASSERT_TRUE(reminders::SaveDeliveredState(path, {reminders::KeyOf(kDay[0])}).ok());
  // The time appears twice: the key starts with the date and the 24-hour time, and the note's text
  // brings its own.
  EXPECT_EQ(ReadFile(path), "vespria-reminders 1\n2024-05-06 09:30 9:30 AM Dentist\n");
}

// Damaged files: whatever they hold, reading never fails and keeps only real keys.
struct DamagedCase {
  const char* name;
  std::string bytes;
  DeliveredSet expected;
};

TEST_F(DeliveredStateTest, ADamagedFileIsIgnoredNeverACrash) {
  const std::string good = "2024-05-06 09:30 9:30 AM Dentist";
  const std::string keyed = "vespria-reminders 1\n" + good + "\n";
  // Version 10 begins with the same characters as version 1, so that row fails if the header is
  // compared only as a prefix. The binary row passes its length, 10, because the text would
  // otherwise end at the leading zero byte. The last row is padded to exactly one byte over the
  // limit and holds a good key, yet nothing is expected from it: size alone rules a file out.
  const DamagedCase cases[] = {
      {"empty", "", {}},
      {"header only", "vespria-reminders 1", {}},
      {"no header", good + "\n", {}},
      {"other version", "vespria-reminders 9\n" + good + "\n", {}},
      {"a later version", "vespria-reminders 10\n" + good + "\n", {}},
      {"binary", std::string("\0\xFF\x01vespria", 10), {}},
      {"garbage lines kept out", "vespria-reminders 1\nxx\n2024-99-99 bad\n" + good + "\n", {good}},
      {"last line cut short", "vespria-reminders 1\n" + good + "\n2024-05-0", {good}},
      {"no final line feed", "vespria-reminders 1\n" + good, {good}},
      {"too large", "vespria-reminders 1\n" + std::string(reminders::kStateFileLimit, 'x'), {}},
      {"one byte too large", keyed + std::string(reminders::kStateFileLimit + 1 - keyed.size(), '\n'),
       {}},
  };
  for (const DamagedCase& c : cases) {
    WriteFile(Path("state"), c.bytes);
    EXPECT_EQ(reminders::LoadDeliveredState(Path("state")), c.expected) << c.name;
  }
}

TEST_F(DeliveredStateTest, AMissingOrUnreadableFileReadsAsNothingDelivered) {
  EXPECT_TRUE(reminders::LoadDeliveredState(Path("none")).empty());
  // A directory exists under its name but cannot be read as a file, which is a different failure
  // from a missing path.
  std::filesystem::create_directories(Path("a directory"));
  EXPECT_TRUE(reminders::LoadDeliveredState(Path("a directory")).empty());
}

TEST_F(DeliveredStateTest, AFailedSaveKeepsTheOldFile) {
  const std::string path = Path("state");
  ASSERT_TRUE(reminders::SaveDeliveredState(path, {reminders::KeyOf(kDay[0])}).ok());
  const std::string before = ReadFile(path);
  // Taking write permission from a directory stops entries being created or renamed in it, not
  // writing to a file already there. The failure expected below therefore rests on the save
  // needing a new entry beside the old file.
  ASSERT_EQ(::chmod(directory_.c_str(), 0500), 0);
  const bool root = ::geteuid() == 0;
  // The result is only stored here, and the permission is restored before anything is checked,
  // since a skip or a failed ASSERT returns at once and would leave a directory that cannot be
  // emptied.
  const auto saved = reminders::SaveDeliveredState(path, {reminders::KeyOf(kDay[1])});
  ::chmod(directory_.c_str(), 0700);
  if (root) GTEST_SKIP() << "root writes into any directory";
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(ReadFile(path), before);
}

// A day of a note of the events file, as the events scan gives it.
reminders::Reminder Occurrence(const Date& date, int hour, int minute, const std::string& uid,
                               const std::string& text, bool allDay = false) {
  reminders::Reminder reminder = Note(date, hour, minute, text);
  reminder.fromEvents = true;
  reminder.uid = uid;
  reminder.allDay = allDay;
  return reminder;
}

struct KeyCase {
  const char* name;
  reminders::Reminder reminder;
  std::string key;
};

// Whatever a UID or a summary from another calendar holds, its key is one
// line of the state file and reads back as itself.
TEST_F(DeliveredStateTest, KeysOfRepeatsAreOneLineEachAndReadBackAsThemselves) {
  // Inside a key, a bar, a backslash, a line feed and a return are written with a backslash. The
  // uid `a|b\` becomes `a\|b\\`. A real line feed becomes `\n`, while a backslash followed by n
  // becomes `\\n`, so the two stay apart.
  const KeyCase cases[] = {
      {"a timed day", Occurrence(kToday, 9, 30, "abc@example.org", "9:30 AM Standup"),
       "2024-05-06 09:30|abc@example.org|9:30 AM Standup"},
      {"its own minute, not the slot's", Occurrence(kToday, 9, 33, "u", "9:33 AM Standup"),
       "2024-05-06 09:33|u|9:33 AM Standup"},
      {"an all-day note, whatever time it reminds at",
       Occurrence(kToday, 7, 30, "u", "All day: Holiday", true), "2024-05-06 all day|u|All day: Holiday"},
      {"a line feed and a return in the summary",
       Occurrence(kToday, 9, 0, "u", "9:00 AM Two\nlines\r"), "2024-05-06 09:00|u|9:00 AM Two\\nlines\\r"},
      {"bars and backslashes", Occurrence(kToday, 9, 0, "a|b\\", "9:00 AM |x\\n"),
       "2024-05-06 09:00|a\\|b\\\\|9:00 AM \\|x\\\\n"},
  };
  DeliveredSet all;
  for (const KeyCase& c : cases) {
    EXPECT_EQ(reminders::KeyOf(c.reminder), c.key) << c.name;
    all.insert(reminders::KeyOf(c.reminder));
  }
  ASSERT_TRUE(reminders::SaveDeliveredState(Path("state"), all).ok());
  EXPECT_EQ(reminders::LoadDeliveredState(Path("state")), all);
  // Kept until their day is over, as a month note's key is.
  reminders::ForgetEarlierDays(all, kToday);
  // The keys all carry kToday's date, so none may be dropped, including the all-day one that has
  // no time after its date.
  EXPECT_EQ(all.size(), std::size(cases));
}

// Uid `a|b` with text `c` gives `a\|b|c`, and uid `a` with text `b|c` gives `a|b\|c`. Without the
// backslashes both would read `a|b|c`, and one reminder would silence the other.
TEST_F(DeliveredStateTest, NoKeyOfARepeatIsAMonthNotesKey) {
  // A month note's text may read like anything after its time.
  const reminders::Reminder month = Note(kToday, 9, 30, "|u|9:30 AM Standup");
  const reminders::Reminder repeat = Occurrence(kToday, 9, 30, "u", "9:30 AM Standup");
  // These keys differ by a single character: the month note has a space between its time and
  // `|u|`, the repeat has none.
  EXPECT_NE(reminders::KeyOf(month), reminders::KeyOf(repeat));
  // Split uid and text differently, the same bytes: two keys.
  EXPECT_NE(reminders::KeyOf(Occurrence(kToday, 9, 0, "a|b", "c")),
            reminders::KeyOf(Occurrence(kToday, 9, 0, "a", "b|c")));
  // Two days, or two times, of one repeat.
  EXPECT_NE(reminders::KeyOf(Occurrence(kToday, 9, 0, "u", "9:00 AM x")),
            reminders::KeyOf(Occurrence({2024, 5, 13}, 9, 0, "u", "9:00 AM x")));
  // Date, uid and text are equal here, so the key must take the time from the reminder's own
  // fields and not rely on the text.
  EXPECT_NE(reminders::KeyOf(Occurrence(kToday, 9, 0, "u", "x")),
            reminders::KeyOf(Occurrence(kToday, 10, 0, "u", "x")));
}

}  // namespace
