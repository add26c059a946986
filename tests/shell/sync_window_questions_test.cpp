// The window's sync questions against a real Radicale: before deleting most
// of a side, and for a note changed on both sides.
#include "tests/shell/sync_window_fixture.h"

namespace sync_window_test {
namespace {

// Every note gone here: the window asks before the sync deletes them on the
// server, naming the calendar and the count; No leaves both sides as they
// are, Yes syncs again and deletes them.
TEST_F(SyncWindowTest, EmptyingASideIsAskedAboutFirst) {
  // The account is kept before Start, so the window syncs by itself as it opens; that run must end
  // before notes are typed, or F5 would fall into it.
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  TypeNote("9:30 AM", "Dentist");
  TypeNote("10:00 AM", "Gym");
  TypeNote("11:00 AM", "Lunch");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  ASSERT_EQ(Status(), "Synced at 10:00 AM: 3 sent to the server");

  // The notes go straight out of the state, past the window's own editing, so nothing has marked
  // the month as changed until the call below does.
  notes::ClearSlot(state().notes, 17, 9, 6);
  notes::ClearSlot(state().notes, 17, 10, 0);
  notes::ClearSlot(state().notes, 17, 11, 0);
  notes::MarkNotesChanged(state().notes, state().calendar.cursor.ShownMonth());
  // Emptied so that front() below is the question of this sync and no earlier box.
  boxes_.clear();
  // The answer has to be waiting before F5, since the question comes up in the middle of the sync.
  platform::SetNextAnswer(platform::MessageAnswer::No);
  Key(Qt::Key_F5);
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  const platform::MessageBoxCall asked = boxes_.front();
  EXPECT_EQ(asked.caption, "Sync");
  EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
  // All three notes were sent and all three are cleared here, hence 3 of 3.
  EXPECT_NE(asked.text.find("The sync with the calendar " + calendar_.toString().toStdString() +
                            " would delete 3 of the 3 notes, repeats and diary days on the server"),
            std::string::npos)
      << asked.text;
  // rfind with position 0 can match at the start only, so this checks how the line begins and
  // leaves its end open.
  EXPECT_EQ(Status().rfind("Not synced at 10:00 AM: it would delete most of", 0), 0u) << Status();
  EXPECT_FALSE(ServerNote().empty()) << "No leaves the server as it was";

  boxes_.clear();
  // No settled nothing: the same F5 asks again, and this time needs its own answer.
  platform::SetNextAnswer(platform::MessageAnswer::Yes);
  Key(Qt::Key_F5);
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  EXPECT_TRUE(WaitFor([this] { return ServerNote().empty(); }));
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 3 deleted on the server");
}

// The parameter is the answer given: true is Yes and keeps the text here, false is No and takes
// the server's.
class SyncConflictWindowTest : public SyncWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(SyncConflictWindowTest, ANoteChangedOnBothSidesIsAskedAboutWithBothTexts) {
  const bool keepMine = GetParam();
  SetAccount(server_->password());
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  ASSERT_TRUE(SyncEnded()) << Status();
  TypeNote("9:30 AM", "Dentist");
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  // Both sides now hold "Dentist", the common text that each of them departs from below.
  ASSERT_FALSE(ServerNote().empty());

  ChangeServerNote("Dentist at noon");
  // No sync may run between the server's change and this one: with only the server changed, its
  // text would be taken without a question.
  notes::ClearSlot(state().notes, 17, 9, 6);
  TypeNote("9:30 AM", "Dentist, mine");
  boxes_.clear();
  platform::SetNextAnswer(keepMine ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
  Key(Qt::Key_F5);
  ASSERT_TRUE(WaitFor([this] { return !boxes_.empty(); }));
  const platform::MessageBoxCall asked = boxes_.front();
  EXPECT_EQ(asked.caption, "Sync");
  EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(asked.text.find("Thursday, the Seventeenth (December, 2026), 9:30 AM\n"
                            "Here: \"Dentist, mine\"\nOn the server: \"Dentist at noon\""),
            std::string::npos)
      << asked.text;
  const std::string kept = keepMine ? "Dentist, mine" : "Dentist at noon";
  // iCalendar escapes a comma in text, so "Dentist, mine" is stored as "Dentist\, mine". The line
  // end belongs to the search, so a longer summary does not match.
  const std::string keptOnServer =
      keepMine ? "SUMMARY:Dentist\\, mine\r\n" : "SUMMARY:Dentist at noon\r\n";
  // After Yes the server has to be rewritten, which takes a while; after No it holds this text
  // already and the wait ends at once.
  EXPECT_TRUE(WaitFor([&] { return ServerNote().find(keptOnServer) != std::string::npos; }))
      << ServerNote();
  ASSERT_TRUE(SyncEnded()) << Status();
  // The day as listed again.
  Key(Qt::Key_PageDown);
  // Back from the 18th to the 17th, which fills the list anew.
  Key(Qt::Key_PageUp);
  EXPECT_TRUE(Listed("9:30 AM " + kept)) << Status() << "\n" << testing::PrintToString(Lines());
  // The line is the same for either answer: the settled note counts neither as sent nor as taken.
  EXPECT_EQ(Status(), "Synced at 10:00 AM: 1 found the same on both sides");
  // Settled: the next sync asks nothing and writes nothing.
  boxes_.clear();
  // If the answer were not remembered as the new common text, this sync would ask or write again.
  Key(Qt::Key_F5);
  ASSERT_TRUE(SyncEnded()) << Status();
  EXPECT_EQ(Status(), "Synced at 10:00 AM: nothing to do");
  EXPECT_TRUE(boxes_.empty());
}

// testing::Bool() runs the test with false and with true, each on a fixture of its own.
INSTANTIATE_TEST_SUITE_P(Answers, SyncConflictWindowTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("YesKeepsMine")
                                             : std::string("NoKeepsTheServers");
                         });

}  // namespace
}  // namespace sync_window_test
