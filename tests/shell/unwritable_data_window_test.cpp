// The calendar window over a data directory that cannot be written: every
// failing operation of a month move's save told, the month kept on screen
// with its notes, a repeated failure told once, and the lock that keeps a
// second copy off the same data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "resources/ids.h"
#include "storage/fault_seam.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

const std::string kMarch = "VESPRDAT/MN19953.MDB";
const std::string kOld = "019:30 AM Old\n";
const std::string kNew = "019:30 AM Old\n152:07 PM New\n";

bool Listed(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class UnwritableWindowTest : public CalWindowTest {
 protected:
  void TearDown() override {
    storage::SetFileFaultHook(nullptr);
    CalWindowTest::TearDown();
  }

  // March 1995 on screen, its file read, one note typed at 2:07 PM.
  void StartWithTypedNote() {
    app_.reset();
    boxes_.clear();
    WriteFile(kMarch, kOld);
    Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
    WhenDialogOpens([](QWidget* dialog) {
      QTest::keyClicks(QApplication::focusWidget(), "New");
      Click(dialog, id::kOk);
    });
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(Listed(Lines(), "2:07 PM New"));
  }

  void Fail(storage::FileOp failing, int error) {
    storage::SetFileFaultHook([=](storage::FileOp op) { return op == failing ? error : 0; });
  }
};

TEST_F(UnwritableWindowTest, EveryFailingOperationOfAMonthMoveIsToldAndKeepsTheMonth) {
  StartWithTypedNote();
  int operations = 0;
  storage::SetFileFaultHook([&operations](storage::FileOp) {
    ++operations;
    return 0;
  });
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  storage::SetFileFaultHook(nullptr);
  ASSERT_EQ(Caption(), "April, 1995");
  ASSERT_GE(operations, 7);

  for (int n = 0; n < operations; ++n) {
    for (const int error : {ENOSPC, EIO, EACCES, EROFS}) {
      SCOPED_TRACE("operation " + std::to_string(n + 1) + " fails with " + std::strerror(error));
      StartWithTypedNote();
      int seen = 0;
      storage::SetFileFaultHook(
          [&seen, n, error](storage::FileOp) { return seen++ == n ? error : 0; });
      Key(Qt::Key_PageDown, Qt::ShiftModifier);
      storage::SetFileFaultHook(nullptr);
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_NE(boxes_[0].text.find(kMarch), std::string::npos) << boxes_[0].text;
      EXPECT_NE(boxes_[0].text.find(std::strerror(error)), std::string::npos) << boxes_[0].text;
      EXPECT_EQ(Caption(), "March, 1995");
      EXPECT_TRUE(Listed(Lines(), "2:07 PM New"));
      const std::string onDisk = ReadFile(kMarch);
      EXPECT_TRUE(onDisk == kOld || (n == operations - 1 && onDisk == kNew)) << onDisk;

      Key(Qt::Key_PageDown, Qt::ShiftModifier);
      EXPECT_EQ(Caption(), "April, 1995");
      EXPECT_EQ(ReadFile(kMarch), kNew);
      EXPECT_EQ(boxes_.size(), 1u);
    }
  }
}

// Holding Shift+PgDn on a full disk must not bury the user in boxes.
TEST_F(UnwritableWindowTest, ARepeatedFailureIsToldOnceAndANewCauseAgain) {
  StartWithTypedNote();
  Fail(storage::FileOp::Write, ENOSPC);
  for (int i = 0; i < 5; ++i) Key(Qt::Key_PageDown, Qt::ShiftModifier);
  for (int i = 0; i < 5; ++i) Key(Qt::Key_PageDown);  // day moves out of the month too
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Caption(), "March, 1995");

  Fail(storage::FileOp::CreateTemporary, EROFS);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find(std::strerror(EROFS)), std::string::npos) << boxes_[1].text;

  // Closing still asks every time: it is a question, not a report.
  window().Command(id::cmd::kExit);
  QApplication::processEvents();
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].buttons, platform::MessageButtons::YesNo);
  EXPECT_TRUE(window().isVisible());

  // Once a save went through, the same fault later is news again.
  storage::SetFileFaultHook(nullptr);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Caption(), "April, 1995");
  EXPECT_EQ(ReadFile(kMarch), kNew);
  Key(Qt::Key_PageUp, Qt::ShiftModifier);
  WhenDialogOpens([](QWidget* dialog) {
    QTest::keyClicks(QApplication::focusWidget(), "Again");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  Fail(storage::FileOp::Write, ENOSPC);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(boxes_.size(), 4u);
}

// A plain file where the data directory should be: reading carries on (the
// months are empty), saving is told with the path, the file is never touched.
TEST_F(UnwritableWindowTest, PlainFileInPlaceOfTheDataDirectory) {
  std::ofstream("VESPRDAT") << "someone's file";
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  EXPECT_TRUE(boxes_.empty());
  WhenDialogOpens([](QWidget* dialog) {
    QTest::keyClicks(QApplication::focusWidget(), "New");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("VESPRDAT"), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("in the way"), std::string::npos) << boxes_[0].text;
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(ReadFile("VESPRDAT"), "someone's file");

  std::filesystem::remove("VESPRDAT");
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Caption(), "April, 1995");
  EXPECT_EQ(ReadFile(kMarch), "152:07 PM New\n");
}

}  // namespace
