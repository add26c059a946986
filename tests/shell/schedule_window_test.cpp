// The day's schedule: the note dialog from Ctrl+N and the double click, the
// time selection, the settings and the notes files on disk.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <algorithm>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "settings/schedule_settings_store.h"
#include "storage/fault_seam.h"
#include "tests/shell/cal_window_fixture.h"

using namespace calendar;

namespace {
// Types a note into the focused field (the note field comes first, its text
// selected) and confirms.
auto TypeNoteAndOk(std::string note, std::string* proposedTime = nullptr,
                   std::string* proposedNote = nullptr, bool append = false) {
  // The lambda runs only once the dialog is up, after this function has returned, so the note and
  // flag are captured by value. The two out pointers are copied as pointers, so the strings they
  // point to must live until the dialog has been answered.
  return [=](QWidget* dialog) {
    // Both proposals are read before a key is typed, because typing would overwrite what the
    // dialog offered.
    if (proposedTime) *proposedTime = Field(dialog, id::notes::kTimeField)->text().toStdString();
    if (proposedNote) *proposedNote = Field(dialog, id::notes::kNoteField)->text().toStdString();
    // End drops the selection and puts the cursor behind the old note, so the keys add to it.
    // Without this the first key would replace the selected text.
    if (append) QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(note));
    Click(dialog, id::kOk);
  };
}

// Compares whole lines: "2:07 PM" does not match "2:07 PM Dentist".
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

TEST_F(CalWindowTest, CtrlNProposesTheClockTimeAndFilesTheNote) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  std::string time;
  WhenDialogOpens(TypeNoteAndOk("Dentist", &time));
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(time, "2:07 PM");
  const auto lines = Lines();
  // The bare day has 27 lines, 8:00 AM to 4:40 PM in steps of 20 minutes (9 hours of 3 lines).
  // 2:07 PM is not one of those times, so the note adds a line of its own: 28.
  ASSERT_EQ(lines.size(), 28u);
  const auto at = std::find(lines.begin(), lines.end(), "2:07 PM Dentist");
  // Must be fatal: the checks below read the lines on either side of this iterator.
  ASSERT_NE(at, lines.end());
  // The note is sorted in by time, between the bare lines around 2:07, not put at the end.
  EXPECT_EQ(*(at - 1), "2:00 PM");
  EXPECT_EQ(*(at + 1), "2:20 PM");
  EXPECT_EQ(SelectedLine(), -1);
}

TEST_F(CalWindowTest, DoubleClickOpensTheDialogOnThatLine) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  std::string time, note;
  WhenDialogOpens(TypeNoteAndOk("Standup", &time, &note));
  ClickLine(3, /*doubleClick=*/true);  // 9:00 AM
  EXPECT_EQ(time, "9:00 AM");
  EXPECT_EQ(note, "");
  const auto lines = Lines();
  EXPECT_EQ(lines[3], "9:00 AM Standup");
  // A note at the time of a bare line takes that line's place, so the count stays at 27.
  EXPECT_EQ(lines.size(), 27u);
  EXPECT_EQ(SelectedLine(), -1);

  // Opening the note line again proposes its time and its note.
  WhenDialogOpens(TypeNoteAndOk(" call", &time, &note, /*append=*/true));
  ClickLine(3, true);
  // A line that holds a note proposes its time with the blank that follows it in the list; the
  // bare line above proposed "9:00 AM" without one. Confirming the time with the blank still files
  // the note at 9:00 AM.
  EXPECT_EQ(time, "9:00 AM ");
  EXPECT_EQ(note, "Standup");
  EXPECT_EQ(Lines()[3], "9:00 AM Standup call");
}

TEST_F(CalWindowTest, CtrlNOnASelectedLineUsesThatLine) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);  // 8:20 AM
  std::string time;
  WhenDialogOpens(TypeNoteAndOk("Coffee", &time));
  Key(Qt::Key_N, Qt::ControlModifier);
  // The selected line decides the proposed time here; the clock does so only when no line is
  // selected.
  EXPECT_EQ(time, "8:20 AM");
  EXPECT_EQ(Lines()[1], "8:20 AM Coffee");
}

TEST_F(CalWindowTest, TabAndShiftTabMoveTheSelectionWithoutWrapping) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_EQ(SelectedLine(), -1);
  Key(Qt::Key_Tab);
  EXPECT_EQ(SelectedLine(), 0);
  Key(Qt::Key_Tab);
  EXPECT_EQ(SelectedLine(), 1);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(SelectedLine(), 0);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(SelectedLine(), -1);
  for (int i = 0; i < 27; ++i) Key(Qt::Key_Tab);
  EXPECT_EQ(SelectedLine(), 26);
  Key(Qt::Key_Tab);
  EXPECT_EQ(SelectedLine(), -1);
}

// One choice in the Times menu and the list it must give. The path holds the menu texts with their
// ampersands, since the items are looked up by them. When lines is 0, first and last are not
// compared.
struct SettingCase {
  const char* name;
  std::vector<std::string> path;
  size_t lines;
  const char* first;
  const char* last;
};

class ScheduleSettingTest : public CalWindowTest,
                            public ::testing::WithParamInterface<SettingCase> {};

TEST_P(ScheduleSettingTest, SettingChangesTheBareLinesAndSurvivesARestart) {
  const SettingCase& c = GetParam();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  TriggerMenu(c.path);
  // Run twice, on the live window and after the restart. A fatal failure in here leaves only the
  // lambda, so the test itself goes on to the restart.
  auto check = [&] {
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), c.lines);
    // front() and back() are undefined on an empty vector, and BeginMidnight expects no lines at
    // all.
    if (!lines.empty()) {
      EXPECT_EQ(lines.front(), c.first);
      EXPECT_EQ(lines.back(), c.last);
    }
  };
  check();
  // The second window starts from what was stored, so the second check fails if the choice was
  // only held in memory.
  Close();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  check();
}

// The counts follow from hours times lines per hour, with defaults of 8 to 17 and 20 minutes.
// Quarter gives 9 x 4 = 36, BeginNoon (17 - 12) x 3 = 15, EndMidnight (24 - 8) x 3 = 48 and
// BeginSeven 10 x 3 = 30. The end hour itself gets no line, hence 4:40 PM as the last.
// BeginMidnight starts at 24, past the end at 17, and leaves the list empty.
INSTANTIATE_TEST_SUITE_P(
    TimesMenu, ScheduleSettingTest,
    ::testing::Values(
        SettingCase{"Hourly", {"&File", "&Times", "Minutes", ":60"}, 9, "8:00 AM", "4:00 PM"},
        SettingCase{"Quarter", {"&File", "&Times", "Minutes", ":15"}, 36, "8:00 AM", "4:45 PM"},
        SettingCase{
            "BeginNoon", {"&File", "&Times", "Begin", "&AM", "12&'00"}, 15, "12:00 PM", "4:40 PM"},
        SettingCase{
            "EndMidnight", {"&File", "&Times", "End", "&PM", "12&'00"}, 48, "8:00 AM", "11:40 PM"},
        SettingCase{"BeginMidnight", {"&File", "&Times", "Begin", "&PM", "12&'00"}, 0, "", ""},
        SettingCase{
            "BeginSeven", {"&File", "&Times", "Begin", "&AM", "&7:00"}, 30, "7:00 AM", "4:40 PM"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every hour item of the Times menu sets its own hour: the item's place, AM 1 to
// 12 and PM 13 to 24.
TEST_F(CalWindowTest, EveryHourItemSetsItsHour) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // The ampersand's place is part of each item's text and must match the menu exactly. The index
  // in this array also gives the hour below.
  const char* const labels[] = {"&1:00", "&2:00", "&3:00", "&4:00",  "&5:00",  "&6:00",
                                "&7:00", "&8:00", "&9:00", "1&0:00", "11&:00", "12&'00"};
  for (const char* which : {"Begin", "End"}) {
    for (int half = 0; half < 2; ++half) {
      for (int i = 0; i < 12; ++i) {
        std::string label = labels[i];
        // This one item has its ampersand elsewhere: 1:00 under Begin, PM. The same hour under
        // End, PM keeps the common label.
        if (half == 1 && i == 0 && std::string(which) == "Begin") label = "1&:00";
        TriggerMenu({"&File", "&Times", which, half == 0 ? "&AM" : "&PM", label});
        // AM 12 is 0 + 11 + 1 = 12, noon; PM 1 is 12 + 0 + 1 = 13; PM 12 is 12 + 11 + 1 = 24, the
        // midnight that ends the day.
        const int hour = half * 12 + i + 1;
        const int16_t got =
            std::string(which) == "Begin" ? state().schedule.beginHour : state().schedule.endHour;
        EXPECT_EQ(got, hour) << which << " " << half << " " << label;
      }
    }
  }
}

TEST_F(CalWindowTest, StoredSettingOutsideItsRangeFallsBackToItsDefault) {
  {
    // The block ends the QSettings object before the window starts, so that its pending values are
    // written out by then.
    QSettings settings;
    settings.beginGroup(kScheduleGroup);
    // Three ways for a value to be bad: an hour below the 1 to 24 the menu can set, a text that is
    // no number, and a step that is not accepted. Each key falls back by itself.
    settings.setValue(kBeginHourKey, 0);
    settings.setValue(kEndHourKey, "late");
    settings.setValue(kMinuteStepKey, 7);
  }
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_EQ(state().schedule.beginHour, 8);
  EXPECT_EQ(state().schedule.endHour, 17);
  EXPECT_EQ(state().schedule.minuteStep, 20);
}

TEST_F(CalWindowTest, NotesAreSavedToTheirMonthOnAMonthMoveAndOnClose) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  WhenDialogOpens(TypeNoteAndOk("Dentist"));
  Key(Qt::Key_N, Qt::ControlModifier);
  // Moving to April is what writes March; the test gives no save command.
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  // A record is the day in two digits, directly followed by the line as listed: "15" and "2:07 PM
  // Dentist". The file name ends in the year and the month without a leading zero, 1995 and 3.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "152:07 PM Dentist\n");

  // A note added after the move, with no day selected, goes into April.
  WhenDialogOpens(TypeNoteAndOk("Taxes"));
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Contains(Lines(), "2:07 PM Taxes"));
  Close();
  EXPECT_EQ(ReadFile("VESPRDAT/MN19954.MDB"), "152:07 PM Taxes\n");
  // Closing while April is shown must leave the file of March as the month move wrote it.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "152:07 PM Dentist\n");

  // Started again, both months show their notes.
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_TRUE(Contains(Lines(), "2:07 PM Dentist"));
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  ClickAt(CellCentre(21));  // 15 April 1995, a Saturday
  EXPECT_TRUE(Contains(Lines(), "2:07 PM Taxes"));
}

// Today reads today's month again; a note just typed into it is saved first,
// not dropped by that reading.
TEST_F(CalWindowTest, TodayInTheSameMonthKeepsTheNoteJustTyped) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  WhenDialogOpens(TypeNoteAndOk("Dentist"));
  Key(Qt::Key_N, Qt::ControlModifier);
  Key(Qt::Key_T, Qt::ControlModifier);
  // Checked before Close(), so the write must have come from Today and not from closing.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "152:07 PM Dentist\n");
  EXPECT_TRUE(Contains(Lines(), "2:07 PM Dentist"));
  Close();
  // Still one record: neither reading the month again nor closing doubles the note.
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "152:07 PM Dentist\n");
}

TEST_F(CalWindowTest, DayMoveAcrossAMonthReadsTheNewMonthAtOnce) {
  // Day 28 at 9:30 AM. The file must be there before the day move, which reads it.
  WriteFile("VESPRDAT/MN19952.MDB", "289:30 AM Dentist\n");
  Start({1995, 3, 1}, calendar::Weekday::Wednesday);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Lines()[5], "9:30 AM Dentist");
}

TEST_F(CalWindowTest, FullMonthRefusesANewNoteAndKeepsEveryNote) {
  // 1000 notes: every five minutes of days 1 to 4, and 40 more on the 5th.
  std::string month;
  // Counts the notes and numbers them. A day takes 24 x 12 = 288, so days 1 to 3 hold 864 and the
  // remaining 136 fall on day 4, the last at 11:15 AM. Each loop tests the limit, so all of them
  // end at exactly 1000.
  int notes = 0;
  for (int day = 1; day <= 5 && notes < 1000; ++day) {
    for (int hour = 0; hour < 24 && notes < 1000; ++hour) {
      for (int minute = 0; minute < 60 && notes < 1000; minute += 5, ++notes) {
        char record[40];
        // Hour 0 is written as 0:00 AM and hour 12 as 12:00 PM; hour 13 gives 1 PM.
        std::snprintf(record, sizeof record, "%02d%d:%02d %s n%d\n", day,
                      hour % 12 == 0 && hour >= 12 ? 12 : hour % 12, minute,
                      hour < 12 ? "AM" : "PM", notes);
        month += record;
      }
    }
  }
  WriteFile("VESPRDAT/MN19953.MDB", month);
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  WhenDialogOpens(TypeNoteAndOk("One too many"));
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "This month already holds 1000 notes.\n"
            "Delete a note of this month before adding another.");
  // The 15th had no notes in the file, so 27 bare lines mean that the refused note was not listed
  // either.
  EXPECT_EQ(Lines().size(), 27u);
  Close();
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), month);
}

// A disk that refuses the save: the month stays on screen with its notes,
// and they are written once the disk takes them.
class FailedSaveTest : public CalWindowTest {
 protected:
  // The order matters: the old note is on disk and the new one only in memory before the fault is
  // set. Set earlier, the fault could hit the preparation instead of the save under test.
  void SetUp() override {
    CalWindowTest::SetUp();
    WriteFile(kMarch, "019:30 AM Old\n");
    Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
    WhenDialogOpens(TypeNoteAndOk("New"));
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(Contains(Lines(), "2:07 PM New"));
    // Only the rename fails; the other file operations get 0 and go through. The tests can then
    // check that the month file still holds its old text after a failed save.
    storage::SetFileFaultHook(
        [](storage::FileOp op) { return op == storage::FileOp::Rename ? ENOSPC : 0; });
  }
  // The hook outlives the fixture, so it is cleared here even when a test stopped early, and
  // before the base class tears down.
  void TearDown() override {
    storage::SetFileFaultHook(nullptr);
    CalWindowTest::TearDown();
  }
  const std::string kMarch = "VESPRDAT/MN19953.MDB";
};

TEST_F(FailedSaveTest, MonthMoveIsRefusedAndTheNoteKept) {
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(kMarch), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("No space left on device"), std::string::npos) << boxes_[0].text;
  EXPECT_EQ(ReadFile(kMarch), "019:30 AM Old\n");
  // Still March, the note still listed and still to be saved.
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_TRUE(Contains(Lines(), "2:07 PM New"));
  // The month stays marked as changed, which is what lets a later move try the save again.
  EXPECT_EQ(state().notes.notesChangedMonth, (calendar::YearMonth{1995, 3}));
  // A day move out of the month is refused the same way. (Ctrl+Shift+N is
  // Quick Note now: its dialog is closed unused.)
  WhenDialogOpens([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  // The closed dialog may have left the window inactive, and the keys below are meant for it.
  window().activateWindow();
  QTRY_VERIFY(window().isActiveWindow());
  // 16 presses lead from the 15th to the 31st. The 17th would enter April and is refused, as are
  // the three after it, so the day stays on the 31st.
  for (int i = 0; i < 20; ++i) Key(Qt::Key_PageDown);
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Friday, the Thirty First");

  storage::SetFileFaultHook(nullptr);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Caption(), "April, 1995");
  // The same key that was refused now saves and moves, and the old record is kept beside the new
  // one.
  EXPECT_EQ(ReadFile(kMarch), "019:30 AM Old\n152:07 PM New\n");
}

TEST_F(FailedSaveTest, ClosingAsksAndNoKeepsTheProgramOpen) {
  // No answer is set beforehand, and the question then counts as answered No.
  window().Command(id::cmd::kExit);
  QApplication::processEvents();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(boxes_[0].text.find(kMarch), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("Quit without saving"), std::string::npos) << boxes_[0].text;
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(Contains(Lines(), "2:07 PM New"));

  storage::SetFileFaultHook(nullptr);
  Close();
  EXPECT_EQ(ReadFile(kMarch), "019:30 AM Old\n152:07 PM New\n");
}

TEST_F(FailedSaveTest, YesQuitsWithoutSaving) {
  // Has to be set before the command, because the question is asked and answered while the command
  // runs.
  platform::SetNextAnswer(platform::MessageAnswer::Yes);
  window().Command(id::cmd::kExit);
  QApplication::processEvents();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(ReadFile(kMarch), "019:30 AM Old\n");
}

// Root reads any file, so a directory stands for a month file that cannot be read.
TEST_F(CalWindowTest, UnreadableMonthIsToldAndNeverSavedOver) {
  std::filesystem::create_directories("VESPRDAT/MN19953.MDB");
  Start({1995, 3, 15}, calendar::Weekday::Wednesday, 14, 7);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("could not be read from VESPRDAT/MN19953.MDB"), std::string::npos)
      << boxes_[0].text;
  WhenDialogOpens(TypeNoteAndOk("New"));
  Key(Qt::Key_N, Qt::ControlModifier);
  // The note is taken into memory although its month could not be read; only the save is held
  // back.
  EXPECT_EQ(boxes_.size(), 1u) << "told once, not on every note";
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find("not saved over"), std::string::npos) << boxes_[1].text;
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_TRUE(std::filesystem::is_directory("VESPRDAT/MN19953.MDB"));

  // Once the file can be read, its notes and the typed one are saved together.
  std::filesystem::remove("VESPRDAT/MN19953.MDB");
  WriteFile("VESPRDAT/MN19953.MDB", "019:30 AM Old\n");
  // The month was never read into memory, so saving has to read the file first and join its notes
  // with the typed one. Writing memory alone would lose "Old".
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Caption(), "April, 1995");
  EXPECT_EQ(ReadFile("VESPRDAT/MN19953.MDB"), "019:30 AM Old\n152:07 PM New\n");
}

// A directory standing where the settings file goes: Qt cannot write the file,
// whoever runs the test.
class SettingsSaveFailureTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    // Asked of Qt rather than spelled out, since the path depends on the platform and on the names
    // the test program sets.
    settingsFile_ = QSettings().fileName().toStdString();
    // create_directories cannot make a directory where a regular file stands.
    std::filesystem::remove(settingsFile_);  // an earlier test's settings
    std::filesystem::create_directories(settingsFile_);
    Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  }
  void TearDown() override {
    Unblock();
    CalWindowTest::TearDown();
  }
  // Does nothing when the path is already gone. After a successful save it removes the settings
  // file, so the next test does not inherit these values.
  void Unblock() { std::filesystem::remove_all(settingsFile_); }
  std::string settingsFile_;
};

TEST_F(SettingsSaveFailureTest, ToldOnceKeptInUseAndSavedAtClose) {
  TriggerMenu({"&File", "&Times", "Minutes", ":30"});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(settingsFile_), std::string::npos) << boxes_[0].text;
  EXPECT_EQ(state().schedule.minuteStep, 30);
  // 8:30 is a line only with the new step; steps of 20 give 8:20 and 8:40.
  EXPECT_TRUE(Contains(Lines(), "8:30 AM"));
  // The same failure again only beeps.
  TriggerMenu({"&File", "&Times", "Begin", "&AM", "&9:00"});
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(state().schedule.beginHour, 9);

  Unblock();
  Close();
  EXPECT_EQ(boxes_.size(), 1u) << "nothing to ask once the file can be written";
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // Both changes that failed to save are in the file, so closing writes the settings in use and
  // not just the last change.
  EXPECT_EQ(state().schedule.beginHour, 9);
  EXPECT_EQ(state().schedule.minuteStep, 30);
}

TEST_F(SettingsSaveFailureTest, ClosingAsksAndNoKeepsTheProgramOpen) {
  TriggerMenu({"&File", "&Times", "Minutes", ":30"});
  window().Command(id::cmd::kExit);
  QApplication::processEvents();
  // The first box is from the failed menu change, the second is the question on closing.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].buttons, platform::MessageButtons::YesNo);
  EXPECT_NE(boxes_[1].text.find("Quit without saving"), std::string::npos) << boxes_[1].text;
  EXPECT_TRUE(window().isVisible());

  platform::SetNextAnswer(platform::MessageAnswer::Yes);
  window().Command(id::cmd::kExit);
  QApplication::processEvents();
  EXPECT_FALSE(window().isVisible());
}

// The next change after the disk came back saves, and says nothing.
TEST_F(SettingsSaveFailureTest, TheNextChangeSavesOnceTheFileCanBeWritten) {
  TriggerMenu({"&File", "&Times", "Minutes", ":30"});
  Unblock();
  TriggerMenu({"&File", "&Times", "Minutes", ":15"});
  // Still the one box from the first change: the successful save adds none.
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(state().scheduleUnsaved);
  // Read through a separate object to check the stored value and not the window's state.
  QSettings settings;
  settings.beginGroup(kScheduleGroup);
  EXPECT_EQ(settings.value(kMinuteStepKey).toInt(), 15);
}
