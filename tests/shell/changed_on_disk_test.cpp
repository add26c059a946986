// Another program (a sync tool, an editor, a second machine) changes the shown
// month's file while the window is open: the window shows the change, and a
// note typed meanwhile is saved beside it, never over it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What a sync tool does: the new month written beside the old one, then
// renamed over it.
void SyncToolWrites(const std::string& bytes) {
  WriteFile(kMarch + ".syncthing.tmp", bytes);
  std::filesystem::rename(kMarch + ".syncthing.tmp", kMarch);
}

class ChangedOnDiskTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    WriteFile(kMarch, "159:30 AM Dentist\n");
    Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
    ASSERT_TRUE(Contains(Lines(), "9:30 AM Dentist"));
  }

  // Lets the window's once-a-second look at the file happen; true as soon as
  // the line is listed (or, with listed false, no longer listed).
  bool ListedWithinTwoSeconds(const std::string& line, bool listed = true) {
    for (int waited = 0; waited < 2000; waited += 50) {
      if (Contains(Lines(), line) == listed) return true;
      QTest::qWait(50);
    }
    return Contains(Lines(), line) == listed;
  }

  // Types a note at the time the clock says (2:07 PM) with Ctrl+N.
  void TypeNote(const QString& note) {
    WhenDialogOpens([note](QWidget* dialog) {
      SetField(dialog, id::notes::kNoteField, note);
      Click(dialog, id::kOk);
    });
    Key(Qt::Key_N, Qt::ControlModifier);
  }
};

TEST_F(ChangedOnDiskTest, ANoteWrittenBehindItsBackIsShown) {
  SyncToolWrites("159:30 AM Dentist\n1511:00 AM From the laptop\n");
  EXPECT_TRUE(ListedWithinTwoSeconds("11:00 AM From the laptop"));
  EXPECT_TRUE(Contains(Lines(), "9:30 AM Dentist"));
  // Appended in place, as an editor does, is seen too.
  WriteFile(kMarch, "159:30 AM Dentist\n1511:00 AM From the laptop\n154:00 PM Appended\n");
  EXPECT_TRUE(ListedWithinTwoSeconds("4:00 PM Appended"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ChangedOnDiskTest, ARemovedFileEmptiesTheShownMonth) {
  std::filesystem::remove(kMarch);
  EXPECT_TRUE(ListedWithinTwoSeconds("9:30 AM Dentist", false));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ChangedOnDiskTest, ANoteTypedAfterTheChangeIsSavedBesideIt) {
  SyncToolWrites("159:30 AM Dentist\n1511:00 AM From the laptop\n");
  TypeNote("Typed here");
  ASSERT_TRUE(Contains(Lines(), "2:07 PM Typed here"));
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Caption(), "April, 1995");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadFile(kMarch),
            "159:30 AM Dentist\n1511:00 AM From the laptop\n152:07 PM Typed here\n");
}

// A typed note reaches the file within the window's next look at it, so the
// reminder agent sees it without waiting for a move to another month.
TEST_F(ChangedOnDiskTest, ATypedNoteIsWrittenWithinASecondOrSo) {
  TypeNote("Call Anna");
  const std::string expected = "159:30 AM Dentist\n152:07 PM Call Anna\n";
  for (int waited = 0; waited < 2500 && ReadFile(kMarch) != expected; waited += 50) {
    QTest::qWait(50);
  }
  EXPECT_EQ(ReadFile(kMarch), expected);
  EXPECT_FALSE(notes::NotesChanged(state().notes));
  EXPECT_TRUE(boxes_.empty());
}

// ... but never over a file another program changed meanwhile: that waits
// for the save that merges or asks.
TEST_F(ChangedOnDiskTest, NoQuietSaveGoesOverAFileChangedMeanwhile) {
  TypeNote("Typed here");
  SyncToolWrites("159:30 AM Dentist\n1511:00 AM From the laptop\n");
  QTest::qWait(1500);
  EXPECT_EQ(ReadFile(kMarch), "159:30 AM Dentist\n1511:00 AM From the laptop\n");
  EXPECT_TRUE(notes::NotesChanged(state().notes));
}

// The same slot changed on both sides: the question names the day, the time
// and both texts; Yes keeps the note typed here, No the file's.
TEST_F(ChangedOnDiskTest, TheSameNoteChangedOnBothSidesIsAsked) {
  for (const bool keepMine : {true, false}) {
    SCOPED_TRACE(keepMine ? "Yes" : "No");
    boxes_.clear();
    WriteFile(kMarch, "159:30 AM Dentist\n");
    Key(Qt::Key_T, Qt::ControlModifier);  // today, read again
    TypeNote("Here");
    SyncToolWrites("159:30 AM Dentist\n152:07 PM There\n");
    platform::SetNextAnswer(keepMine ? platform::MessageAnswer::Yes : platform::MessageAnswer::No);
    Key(Qt::Key_PageDown, Qt::ShiftModifier);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].buttons, platform::MessageButtons::YesNo);
    const std::string& question = boxes_[0].text;
    EXPECT_NE(question.find("Wednesday, the Fifteenth"), std::string::npos) << question;
    EXPECT_NE(question.find("2:07 PM"), std::string::npos) << question;
    EXPECT_NE(question.find("\"2:07 PM Here\""), std::string::npos) << question;
    EXPECT_NE(question.find("\"2:07 PM There\""), std::string::npos) << question;
    EXPECT_EQ(ReadFile(kMarch),
              std::string("159:30 AM Dentist\n152:07 PM ") + (keepMine ? "Here" : "There") + "\n");
    Key(Qt::Key_PageUp, Qt::ShiftModifier);
  }
}

}  // namespace
