// File, Reminders...: the dialog's controls, what OK keeps and the autostart
// entry it writes or removes.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "reminders/agent_files.h"
#include "reminders/reminder_settings.h"
#include "resources/ids.h"
#include "shell/reminders_dialog.h"
#include "tests/shell/cal_window_fixture.h"
#include "tests/shell/unnamed_controls.h"

namespace {

// The tests open the reminders dialog from the running window, change controls inside the
// WhenDialogOpens callback and press a standard button. Afterwards they read the stored settings
// and the autostart entry, the two places where OK leaves its result. A last group builds the
// dialog directly, where a test can choose the settings and whether a notification service is
// there. Child looks a control up by object name and fails the test if there is none, but still
// returns null, so a caller that goes on has to check it.
template <typename T>
T* Child(QWidget* dialog, const char* name) {
  T* child = dialog->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The button is found by its standard role, so its text does not matter.
void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

class RemindersDialogTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    // Cleared before and after each test, so that no entry left by another one can be taken for
    // this test's result.
    reminders::RemoveAutostartEntry();
  }
  void TearDown() override {
    reminders::RemoveAutostartEntry();
    CalWindowTest::TearDown();
  }
  // A missing entry reads as empty text, which the Cancel check relies on.
  static std::string Autostart() { return ReadFile(reminders::AutostartEntryPath().toStdString()); }
};

TEST_F(RemindersDialogTest, OpensFromTheFileMenuWithItsDefaults) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // Set inside the callback, so the test fails if the menu opens no dialog and the checks in it
  // never run.
  bool seen = false;
  WhenDialogOpens([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Reminders");
    EXPECT_TRUE(Child<QCheckBox>(dialog, "RemindersOn")->isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, "MinutesBefore")->currentText(), "0");
    QCheckBox* whenClosed = Child<QCheckBox>(dialog, "WhenClosed");
    EXPECT_EQ(whenClosed->text(), "Remind me also when Vespria is closed");
    EXPECT_TRUE(whenClosed->isChecked());
    seen = true;
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Reminders..."});
  EXPECT_TRUE(seen);
  EXPECT_EQ(reminders::LoadReminderSettings(), reminders::ReminderSettings{});
  EXPECT_EQ(Autostart(), "") << "Cancel writes nothing";
}

TEST_F(RemindersDialogTest, OkKeepsTheSettingsAndWritesTheAutostartEntry) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([](QWidget* dialog) {
    QComboBox* minutes = Child<QComboBox>(dialog, "MinutesBefore");
    // The row is looked up by its text, so the test does not depend on where 15 stands in the
    // list.
    minutes->setCurrentIndex(minutes->findText("15"));
    Press(dialog, QDialogButtonBox::Ok);
  });
  window().Command(id::cmd::kReminders);
  const reminders::ReminderSettings kept = reminders::LoadReminderSettings();
  EXPECT_TRUE(kept.enabled);
  EXPECT_EQ(kept.minutesBefore, 15);
  EXPECT_TRUE(kept.whenClosed);
  const std::string entry = Autostart();
  // The line end is part of the search, so the command has to stop after --reminders.
  EXPECT_NE(entry.find("Exec=vespria --reminders\n"), std::string::npos) << entry;
  // Path is the working directory of a desktop entry: the program is to start in the directory
  // this test runs in.
  EXPECT_NE(entry.find("Path=" + std::filesystem::current_path().string() + "\n"),
            std::string::npos)
      << entry;
}

TEST_F(RemindersDialogTest, UntickingRemovesTheAutostartEntry) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // The entry is made first, because SetUp removed it and its later absence would otherwise prove
  // nothing.
  ASSERT_TRUE(reminders::WriteAutostartEntry("vespria", "/tmp"));
  WhenDialogOpens([](QWidget* dialog) {
    Child<QCheckBox>(dialog, "WhenClosed")->setChecked(false);
    Press(dialog, QDialogButtonBox::Ok);
  });
  window().Command(id::cmd::kReminders);
  EXPECT_FALSE(reminders::LoadReminderSettings().whenClosed);
  EXPECT_FALSE(QFile::exists(reminders::AutostartEntryPath()));
}

// The time of day all-day notes remind at: a list beside its label, chosen
// with the keyboard, kept on OK and shown again the next time.
TEST_F(RemindersDialogTest, AllDayNotesTimeIsChosenWithTheKeyboardAndKept) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // One pass through the dialog. The kept time is in minutes after midnight, with no value for
  // never, and `stored` is the same choice as the settings file holds it.
  struct Step {
    const char* what;
    std::vector<int> keys;  // pressed in the list after the label's Alt+A
    const char* shown;      // what the list shows then
    reminders::AllDayAt kept;
    const char* stored;
  };
  // The steps build on each other. From 9:00 AM, two rows down is 10:00 AM, or 600 minutes. Home
  // reaches "Never", and End reaches 11:30 PM, or 23 * 60 + 30 = 1410 minutes.
  const Step steps[] = {
      {"two half hours later", {Qt::Key_Down, Qt::Key_Down}, "10:00 AM", 10 * 60, "10:00"},
      {"never, at the top of the list", {Qt::Key_Home}, "Never", std::nullopt, "never"},
      {"the last half hour of the day", {Qt::Key_End}, "11:30 PM", 23 * 60 + 30, "23:30"},
  };
  std::string before = "9:00 AM";  // as it is set until changed
  for (const Step& step : steps) {
    bool seen = false;
    WhenDialogOpens([&](QWidget* dialog) {
      QComboBox* list = Child<QComboBox>(dialog, TRemindersDialog::kAllDayAtName);
      // A failed assertion here leaves only the callback. `seen` then stays false, and the check
      // after the menu call ends the test.
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->currentText().toStdString(), before) << step.what;
      EXPECT_EQ(list->accessibleName(), "Time of day all-day notes remind at");
      // 48 half hours and "Never".
      EXPECT_EQ(list->count(), 49);
      // The label is found through its buddy, the link that makes Alt+A move the focus to the
      // list.
      QLabel* label = nullptr;
      for (QLabel* each : dialog->findChildren<QLabel*>()) {
        if (each->buddy() == list) label = each;
      }
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), "&All-day notes at:");
      QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);
      EXPECT_EQ(QApplication::focusWidget(), list) << "Alt+A reaches the list";
      for (const int key : step.keys) QTest::keyClick(list, static_cast<Qt::Key>(key));
      EXPECT_EQ(list->currentText(), step.shown) << step.what;
      seen = true;
      Press(dialog, QDialogButtonBox::Ok);
    });
    TriggerMenu({"&File", "&Reminders..."});
    ASSERT_TRUE(seen);
    EXPECT_EQ(reminders::LoadReminderSettings().allDayAt, step.kept) << step.what;
    // The raw value is read as well, because saving and loading could agree with each other and
    // still use another format.
    QSettings settings;
    EXPECT_EQ(settings.value("Reminders/AllDayAt").toString(), step.stored) << step.what;
    // The next pass has to open with what this one kept.
    before = step.shown;
  }
  // The other settings stayed as they were.
  const reminders::ReminderSettings kept = reminders::LoadReminderSettings();
  EXPECT_TRUE(kept.enabled);
  EXPECT_EQ(kept.minutesBefore, 0);
  EXPECT_TRUE(kept.whenClosed);
}

TEST_F(RemindersDialogTest, CancelKeepsTheAllDayTime) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([](QWidget* dialog) {
    QComboBox* list = Child<QComboBox>(dialog, TRemindersDialog::kAllDayAtName);
    list->setFocus();
    // Moves the list to "Never", so there is a real change for Cancel to drop.
    QTest::keyClick(list, Qt::Key_Home);
    Press(dialog, QDialogButtonBox::Cancel);
  });
  window().Command(id::cmd::kReminders);
  EXPECT_EQ(reminders::LoadReminderSettings().allDayAt, reminders::kAllDayDefaultMinute);
}

TEST_F(RemindersDialogTest, HelpShowsItsOwnPage) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([](QWidget* dialog) {
    Press(dialog, QDialogButtonBox::Help);
    // Help does not end the dialog, so Cancel has to.
    Press(dialog, QDialogButtonBox::Cancel);
  });
  window().Command(id::cmd::kReminders);
  ASSERT_FALSE(helpContexts_.empty());
  EXPECT_EQ(helpContexts_.back(), id::help::kReminders);
}

// Built directly, to show both faces of the service line.
TEST(RemindersDialogFaceTest, SaysWhenTheDesktopHasNoNotificationService) {
  for (const bool there : {false, true}) {
    TRemindersDialog dialog(reminders::ReminderSettings{}, there, nullptr);
    // A child widget counts as visible only once its window is shown, so without this the line
    // would be reported hidden in both passes.
    dialog.show();
    QLabel* line = dialog.findChild<QLabel*>("NoService");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "No notification service on this desktop");
    // The text is set in both cases; only its visibility depends on the service.
    EXPECT_EQ(line->isVisible(), !there);
  }
}

TEST(RemindersDialogFaceTest, EveryControlHasAnAccessibleName) {
  // Built without a service, so the extra line is on show while the names are checked.
  TRemindersDialog dialog(reminders::ReminderSettings{}, false, nullptr);
  dialog.show();
  EXPECT_EQ(UnnamedFocusableControls(&dialog), std::vector<std::string>{});
}

TEST(RemindersDialogFaceTest, OffRemindersGreyTheirOptions) {
  reminders::ReminderSettings off;
  off.enabled = false;
  TRemindersDialog dialog(off, true, nullptr);
  // isEnabled does not need a shown window, unlike isVisible, so this dialog is never shown.
  EXPECT_FALSE(dialog.findChild<QComboBox*>("MinutesBefore")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("WhenClosed")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QComboBox*>(TRemindersDialog::kAllDayAtName)->isEnabled());
  // Ticking the box has to free the options at once, before any OK.
  dialog.findChild<QCheckBox*>("RemindersOn")->setChecked(true);
  EXPECT_TRUE(dialog.findChild<QComboBox*>("MinutesBefore")->isEnabled());
  EXPECT_TRUE(dialog.findChild<QComboBox*>(TRemindersDialog::kAllDayAtName)->isEnabled());
}

}  // namespace
