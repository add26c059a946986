// An import that brings repeating and all-day events: the window lists them
// at once, keeps changes of its own not saved yet, and tells a damaged
// events file instead of filing.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "notes/event_lines.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "resources/ids.h"
#include "storage/fault_seam.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

const std::string kMark = notes::kRepeatMark;
const char* kEventsPath = "VESPRDAT/EVENTS.ICS";

// A weekly standup on Thursdays with one taken out, and a holiday of two days.
const char* const kSeriesAndHoliday =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:standup@other\r\nDTSTART:20261203T100000\r\nRRULE:FREQ=WEEKLY\r\n"
    "EXDATE:20261210T100000\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:holiday@other\r\nDTSTART;VALUE=DATE:20261217\r\n"
    "DTEND;VALUE=DATE:20261219\r\nSUMMARY:Holiday\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

class ImportEventsWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    WriteFile(Ics(), kSeriesAndHoliday);
    platform::SetFileNameAnswer(
        [this](platform::FileDialogKind, const std::string&) { return Ics(); });
  }
  void TearDown() override {
    storage::SetFileFaultHook(nullptr);
    platform::SetFileNameAnswer(nullptr);
    CalWindowTest::TearDown();
  }
  std::string Ics() const { return (tempDir_ / "calendar.ics").string(); }
  bool Shows(const std::string& line) {
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // File, Import, and OK in the preview; before the OK, whatever the test does.
  void Import(std::function<void()> beforeOk = nullptr) {
    WhenDialogOpens([beforeOk](QWidget* dialog) {
      if (beforeOk) beforeOk();
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
    });
    TriggerMenu({"&File", "&Import..."});
  }
};

TEST_F(ImportEventsWindowTest, TheImportedRepeatAndAllDayNoteAreListedAtOnce) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  EXPECT_FALSE(Shows("10:00 AM " + kMark + " Standup"));
  Import();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("1 repeating note added\n1 all-day note added\n"), std::string::npos)
      << boxes_[0].text;
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "All day (1 of 2): Holiday");
  EXPECT_TRUE(Shows("10:00 AM " + kMark + " Standup"));
  // The preview closed: the window takes the keys again, as on a desktop.
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  Key(Qt::Key_PageDown);  // Friday: the holiday's second day, no standup
  EXPECT_TRUE(Shows("All day (2 of 2): Holiday"));
  EXPECT_FALSE(Shows("10:00 AM " + kMark + " Standup"));
  // The month files are as they were.
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN202612.MDB"));
}

// A repeat made here whose save failed is still unsaved when the import
// writes the events file: afterwards both are listed and both are in the file.
TEST_F(ImportEventsWindowTest, AChangeNotSavedYetIsKeptBesideTheImportedNotes) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday, 19, 30);
  storage::SetFileFaultHook([](storage::FileOp op) { return op == storage::FileOp::Rename ? EIO : 0; });
  WhenDialogOpens([](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Walk");
    auto* combo = qobject_cast<QComboBox*>(AsDialog(dialog)->Control(id::notes::kRepeat));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    while (combo->currentText() != "Every day" && combo->currentIndex() < combo->count() - 1) {
      QTest::keyClick(combo, Qt::Key_Down);
    }
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(boxes_.size(), 1u);  // the failed save, told
  ASSERT_TRUE(state().events.changed);
  EXPECT_FALSE(std::filesystem::exists(kEventsPath));

  Import([] { storage::SetFileFaultHook(nullptr); });
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find("1 repeating note added"), std::string::npos) << boxes_[1].text;
  EXPECT_TRUE(Shows("7:30 PM " + kMark + " Walk"));
  EXPECT_TRUE(Shows("10:00 AM " + kMark + " Standup"));
  EXPECT_TRUE(Shows("All day (1 of 2): Holiday"));
  EXPECT_FALSE(state().events.changed);
  const std::string events = ReadFile(kEventsPath);
  for (const char* summary : {"SUMMARY:Walk", "SUMMARY:Standup", "SUMMARY:Holiday"}) {
    EXPECT_NE(events.find(summary), std::string::npos) << summary;
  }
}

TEST_F(ImportEventsWindowTest, ADamagedEventsFileIsNamedAndNothingIsFiled) {
  const std::string damaged = "BEGIN:VCALENDAR\r\nthis is no calendar";
  WriteFile(kEventsPath, damaged);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  boxes_.clear();  // the damage told at the start
  TriggerMenu({"&File", "&Import..."});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_NE(boxes_[0].text.find("EVENTS.ICS"), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("nothing was imported"), std::string::npos) << boxes_[0].text;
  EXPECT_EQ(ReadFile(kEventsPath), damaged);
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/IMPORTED.UID"));
}

}  // namespace
