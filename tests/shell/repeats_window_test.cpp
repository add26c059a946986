// Repeating and all-day notes as the user meets them: the note dialog's
// Repeat and All day, the schedule's lines and marks, the question of which
// days a deletion takes, and a damaged events file.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "notes/event_lines.h"
#include "platform/dialog.h"
#include "platform/text_codec.h"
#include "resources/ids.h"
#include "storage/fault_seam.h"
#include "tests/shell/cal_window_fixture.h"

using namespace calendar;

namespace {

// Held as a std::string so the expected lines can be joined with +. A repeating line reads time,
// mark, text, as in "7:30 PM " + kMark + " Choir".
const std::string kMark = notes::kRepeatMark;
// Relative to the working directory, like the month files below. A test that needs existing events
// writes this file before Start, because the window reads it while starting.
const char* kEventsPath = "VESPRDAT/EVENTS.ICS";

// A weekly note on Tuesdays at 7:30 PM from 3 March 2026, as another
// program (or an earlier run) left it.
const std::string kWeeklyChoir =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:choir@test\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART:20260303T193000\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Choir\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The helpers look at the list and the dialog controls, so a test checks what the user is shown,
// while Events() checks what has reached the disk. Most tests compare both sides of the same
// change.
class RepeatsWindowTest : public CalWindowTest {
 protected:
  // A failed ASSERT leaves a test before its own reset of the hook. Clearing it here, ahead of the
  // base class, keeps the injected fault out of the rest of the teardown and out of the next test.
  void TearDown() override {
    storage::SetFileFaultHook(nullptr);
    CalWindowTest::TearDown();
  }
  // Compares whole lines, mark included, and gives the index of the first match or -1. The index
  // is also the row that ClickLine and Spoken take.
  int LineOf(const std::string& text) {
    const auto lines = Lines();
    const auto at = std::find(lines.begin(), lines.end(), text);
    return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
  }
  bool Shows(const std::string& text) { return LineOf(text) >= 0; }
  // The row must exist: QListWidget::item gives null for -1 or a row past the end, and the result
  // is used at once. Both callers therefore assert first that the list holds the line.
  QString Spoken(int line) {
    auto* list = qobject_cast<QListWidget*>(window().Control(id::cal::kDayList));
    return list->item(line)->data(Qt::AccessibleTextRole).toString();
  }
  // Moves the selected day by whole weeks with PgDn.
  void Days(int days) {
    // One press moves one day, so the argument counts days: from 3 March, Days(1), Days(6) and
    // Days(28) make 35 presses and end on 7 April.
    for (int i = 0; i < days; ++i) Key(Qt::Key_PageDown);
  }
  // Chooses a Repeat entry by its words, with the keyboard as the user would.
  static void ChooseRepeat(QWidget* dialog, const QString& words) {
    // A failed ASSERT here returns from this function but not from the calling handler, which goes
    // on to click OK with the choice as it stood. ASSERT also needs the void return type.
    auto* combo = qobject_cast<QComboBox*>(AsDialog(dialog)->Control(id::notes::kRepeat));
    ASSERT_NE(combo, nullptr);
    const int wanted = combo->findText(words);
    ASSERT_GE(wanted, 0) << words.toStdString();
    // Steps one entry per key press from the current choice, so at most one of the two loops does
    // anything. A loop ends when the keys have moved the choice to the wanted entry, which makes
    // working arrow keys a condition for the test to finish.
    combo->setFocus();
    while (combo->currentIndex() < wanted) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > wanted) QTest::keyClick(combo, Qt::Key_Up);
  }
  // Keeps the order of the box, so a comparison with a list checks the order as well as the words.
  static QStringList RepeatWords(QWidget* dialog) {
    auto* combo = qobject_cast<QComboBox*>(AsDialog(dialog)->Control(id::notes::kRepeat));
    QStringList words;
    for (int i = 0; i < combo->count(); ++i) words << combo->itemText(i);
    return words;
  }
  // Reads the disk again at each call, so two calls around a key press see the file before and
  // after it.
  std::string Events() { return ReadFile(kEventsPath); }
  // Selects the line and presses the key; the question is answered with the button.
  void AnswerScope(int line, int key, Qt::KeyboardModifiers modifiers, int button) {
    // The key acts on the selected line, so the click comes first. The answer is registered before
    // the key is sent, because the question opens and is answered while Key is still running.
    ClickLine(line);
    WhenDialogOpens([button](QWidget* dialog) { Click(dialog, button); });
    Key(key, modifiers);
  }
};

TEST_F(RepeatsWindowTest, AWeeklyNoteMadeInTheDialogShowsOnTheNextWeeksWithItsMark) {
  Start({2026, 3, 3}, Weekday::Tuesday, 19, 30);
  QStringList offered;
  bool timeEnabled = false;
  // The handler runs during the Key call below, so the locals it captures by reference are filled
  // in by the time the EXPECTs read them.
  WhenDialogOpens([&](QWidget* dialog) {
    offered = RepeatWords(dialog);
    SetField(dialog, id::notes::kNoteField, "Choir");
    ChooseRepeat(dialog, "Every week");
    timeEnabled = AsDialog(dialog)->ControlEnabled(id::notes::kTimeField);
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  // The two monthly entries are worded from the note's day: 3 March 2026 is the first Tuesday of
  // its month, which gives "on the 3rd" and "on the first Tuesday".
  EXPECT_EQ(offered, (QStringList{"Never", "Every day", "Every weekday (Monday to Friday)",
                                  "Every week", "Every two weeks", "Every month on the 3rd",
                                  "Every month on the first Tuesday", "Every year"}));
  EXPECT_TRUE(timeEnabled);
  EXPECT_TRUE(boxes_.empty());
  const std::string line = "7:30 PM " + kMark + " Choir";
  ASSERT_TRUE(Shows(line));
  // The spoken text leaves out the mark and says the rule in words, since the mark alone tells a
  // screen reader's user nothing about how often the note repeats.
  EXPECT_EQ(Spoken(LineOf(line)), "7:30 PM Choir. Repeats every week.");
  // In the events file, and not in the month's.
  EXPECT_NE(Events().find("RRULE:FREQ=WEEKLY"), std::string::npos);
  EXPECT_NE(Events().find("SUMMARY:Choir"), std::string::npos);
  // A month file is named by the year and the month without a leading zero, so March 2026 is
  // MN20263. A repeat must not create it.
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN20263.MDB"));

  Days(1);  // Wednesday: not a Tuesday
  EXPECT_FALSE(Shows(line));
  Days(6);  // 10 March
  EXPECT_TRUE(Shows(line));
  // 10 March plus 28 days is four Tuesdays on. The date is checked too, so the line is known to
  // come from the repeat in April and not from a cursor left in March.
  Days(28);  // 7 April, in the next month
  EXPECT_EQ(state().calendar.cursor.SelectedDate(), (Date{2026, 4, 7}));
  EXPECT_TRUE(Shows(line));
  Close();
  // Closing is another point at which notes are saved, so the absence of both month files is
  // checked again after it.
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN20263.MDB"));
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN20264.MDB"));
}

TEST_F(RepeatsWindowTest, AnAllDayNoteStandsAboveTheTimesAndTheTimeFieldRests) {
  Start({2026, 12, 25}, Weekday::Friday);
  bool timeEnabledAfterTick = true;
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Holiday");
    Click(dialog, id::notes::kAllDay);
    // Read straight after the tick and before OK, because the dialog is gone once Key returns.
    timeEnabledAfterTick = AsDialog(dialog)->ControlEnabled(id::notes::kTimeField);
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(timeEnabledAfterTick);
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  // An all-day note adds a line on top and takes the place of no bare line, so 8:00 AM still
  // follows at index 1.
  EXPECT_EQ(lines[0], "All day: Holiday");
  EXPECT_EQ(lines[1], "8:00 AM");
  EXPECT_EQ(Spoken(0), "All day: Holiday. Does not repeat.");
  // The start is written as a date without a time, which is how iCalendar tells an all-day event
  // from one at midnight.
  EXPECT_NE(Events().find("DTSTART;VALUE=DATE:20261225"), std::string::npos);
  Days(1);
  EXPECT_FALSE(Shows("All day: Holiday"));
}

TEST_F(RepeatsWindowTest, APlainNoteStillGoesToItsMonthAsBefore) {
  // The counterpart of the two tests above: without a repeat or All day the note is written to the
  // month file, and the events file is not even created.
  Start({2026, 3, 3}, Weekday::Tuesday, 9, 30);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Dentist");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Shows("9:30 AM Dentist"));
  Close();
  EXPECT_TRUE(std::filesystem::exists("VESPRDAT/MN20263.MDB"));
  EXPECT_FALSE(std::filesystem::exists(kEventsPath));
}

TEST_F(RepeatsWindowTest, AnUntilBeforeTheDayOrUnreadableIsRefusedAndTheDialogStays) {
  Start({2026, 3, 3}, Weekday::Tuesday, 19, 30);
  std::vector<bool> open;
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Choir");
    ChooseRepeat(dialog, "Every week");
    Click(dialog, id::notes::kUntil);
    // 30 February has the right shape but is no real date, so it gets the message about the
    // format. The next try, 2 March, is a real date one day before the note and gets the other
    // message.
    SetField(dialog, id::notes::kUntilDate, "2026-02-30");
    Click(dialog, id::kOk);
    // Each refused OK must leave the dialog open with its fields, so one handler can make all
    // three tries in the same dialog. The third date is accepted and ends it.
    open.push_back(dialog->isVisible());
    SetField(dialog, id::notes::kUntilDate, "2026-03-02");
    Click(dialog, id::kOk);
    open.push_back(dialog->isVisible());
    SetField(dialog, id::notes::kUntilDate, "2026-03-17");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(open, (std::vector<bool>{true, true}));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, "Enter the last day of the repeat as YYYY-MM-DD, for example 2026-12-31.");
  EXPECT_EQ(boxes_[1].text, "The repeat cannot end before the note's day, 2026-03-03.");
  const std::string line = "7:30 PM " + kMark + " Choir";
  // From 3 March, 14 presses reach the 17th, which still shows the note because the last day is
  // included. Seven more reach the 24th, past the end.
  Days(14);
  EXPECT_TRUE(Shows(line));  // 17 March, the last day
  Days(7);
  EXPECT_FALSE(Shows(line));
}

struct ScopeCase {
  const char* name;
  int button;
  bool on10, on17, on24;  // whether the choir shows on these March days after deleting on the 17th
  // A piece of text to look for, not the whole file, so the order and the other properties of the
  // saved calendar are left open.
  const char* inFile;     // what the events file then holds
};

class DeleteScopeTest : public RepeatsWindowTest, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(DeleteScopeTest, DeletingOneTuesdayAsksWhichDays) {
  WriteFile(kEventsPath, kWeeklyChoir);
  Start({2026, 3, 17}, Weekday::Tuesday);
  const std::string line = "7:30 PM " + kMark + " Choir";
  ASSERT_TRUE(Shows(line));
  std::string question;
  ClickLine(LineOf(line));
  WhenDialogOpens([&](QWidget* dialog) {
    // The question's words are copied before the click, since the click closes the dialog that
    // holds them.
    question = AsDialog(dialog)->ControlText(id::scope::kQuestion);
    Click(dialog, GetParam().button);
  });
  Key(Qt::Key_Delete);
  EXPECT_EQ(question, "Delete the repeating note \"Choir\" (here on 2026-03-17)\nfor which days?");
  EXPECT_NE(Events().find(GetParam().inFile), std::string::npos) << Events();
  // Walks with the day keys and compares the day number alone, so it works only inside one month.
  // The calls here go from the 17th back to the 10th, then to the 17th and the 24th, all in March.
  const auto showsOn = [&](int day) {
    while (state().calendar.cursor.day > day) Key(Qt::Key_PageUp);
    while (state().calendar.cursor.day < day) Key(Qt::Key_PageDown);
    return Shows(line);
  };
  EXPECT_EQ(showsOn(10), GetParam().on10);
  EXPECT_EQ(showsOn(17), false);
  EXPECT_EQ(showsOn(24), GetParam().on24);
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN20263.MDB"));
}

// The choir stands at 19:30 on the 17th. Leaving out one day writes that exact start as an EXDATE.
// Ending the repeat sets UNTIL to the last second of the 16th, so the 10th stays and the 17th
// falls away. The first field becomes the test's name, so it must be letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteScopeTest,
    ::testing::Values(ScopeCase{"OnlyThisDay", id::scope::kOnlyThisDay, true, false, true,
                                "EXDATE:20260317T193000"},
                      ScopeCase{"ThisAndLater", id::scope::kThisAndLater, true, false, false,
                                "RRULE:FREQ=WEEKLY;UNTIL=20260316T235959"},
                      ScopeCase{"EveryDay", id::scope::kEveryDay, false, false, false,
                                "END:VCALENDAR"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepeatsWindowTest, EveryDayLeavesNoEventAndCancelLeavesAll) {
  WriteFile(kEventsPath, kWeeklyChoir);
  Start({2026, 3, 17}, Weekday::Tuesday);
  const std::string line = "7:30 PM " + kMark + " Choir";
  // Cancel comes first, while there is still something to lose. The file is then compared whole,
  // so even a rewrite with the same meaning would fail.
  AnswerScope(LineOf(line), Qt::Key_Delete, Qt::NoModifier, id::kCancel);
  EXPECT_TRUE(Shows(line));
  EXPECT_EQ(Events(), kWeeklyChoir);
  AnswerScope(LineOf(line), Qt::Key_Delete, Qt::NoModifier, id::scope::kEveryDay);
  EXPECT_FALSE(Shows(line));
  EXPECT_EQ(Events().find("BEGIN:VEVENT"), std::string::npos);
}

TEST_F(RepeatsWindowTest, CutTakesTheTextAndCopyLeavesTheRepeat) {
  WriteFile(kEventsPath, kWeeklyChoir);
  Start({2026, 3, 17}, Weekday::Tuesday);
  const std::string line = "7:30 PM " + kMark + " Choir";
  ClickLine(LineOf(line));
  Key(Qt::Key_Insert, Qt::ControlModifier);
  // Copy takes the note's words without the time and the mark, and asks no question.
  EXPECT_EQ(platform::ToUtf8(QApplication::clipboard()->text()), "Choir");
  EXPECT_TRUE(Shows(line));
  // The copy above already left "Choir" on the clipboard. Replacing it makes sure the next check
  // sees what the cut put there.
  QApplication::clipboard()->setText("Other");
  AnswerScope(LineOf(line), Qt::Key_Delete, Qt::ShiftModifier, id::scope::kOnlyThisDay);
  EXPECT_EQ(platform::ToUtf8(QApplication::clipboard()->text()), "Choir");
  EXPECT_FALSE(Shows(line));
  // A paste on the bare line that took its place is a plain note of the month.
  ClickLine(LineOf("8:00 AM"));
  // The pasted note takes the time of the selected line, 8:00 AM, and shows no mark: the repeat
  // does not travel with the text.
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_TRUE(Shows("8:00 AM Choir"));
}

TEST_F(RepeatsWindowTest, ChangingOnlyThisDayLeavesAPlainNoteOfThatDay) {
  WriteFile(kEventsPath, kWeeklyChoir);
  Start({2026, 3, 17}, Weekday::Tuesday);
  const std::string line = "7:30 PM " + kMark + " Choir";
  ClickLine(LineOf(line));
  QStringList offered;
  WhenDialogOpens([&](QWidget* dialog) {
    offered = RepeatWords(dialog);
    SetField(dialog, id::notes::kTimeField, "8:00 pm");
    Click(dialog, id::kOk);
    // The question about the days comes after the note dialog, so its handler is registered from
    // inside this one, once OK has been clicked.
    WhenDialogOpens([](QWidget* question) { Click(question, id::scope::kOnlyThisDay); });
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(offered.size(), 8);  // no custom rule to offer
  EXPECT_FALSE(Shows(line));
  EXPECT_TRUE(Shows("8:00 PM Choir"));
  // One week on, the 24th still shows the 7:30 PM repeat and not the 8:00 PM note, which belongs
  // to the 17th alone.
  Days(7);
  EXPECT_TRUE(Shows(line));
  EXPECT_FALSE(Shows("8:00 PM Choir"));
  Close();
  EXPECT_TRUE(std::filesystem::exists("VESPRDAT/MN20263.MDB"));
  // The exception names the start the repeat had, 19:30, and not the new 20:00. It has to match an
  // occurrence of the rule to take it out.
  EXPECT_NE(ReadFile(kEventsPath).find("EXDATE:20260317T193000"), std::string::npos);
}

TEST_F(RepeatsWindowTest, ADayNoteAndARepeatAtOneTimeAreBothListed) {
  WriteFile(kEventsPath, kWeeklyChoir);
  // The clock is set to the choir's time, so the dialog proposes 7:30 PM for the new note and both
  // notes fall on one time.
  Start({2026, 3, 17}, Weekday::Tuesday, 19, 30);
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Dinner");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  const int plain = LineOf("7:30 PM Dinner");
  // Without this stop a missing line would give -1, and the next check would look for the choir at
  // row 0.
  ASSERT_GE(plain, 0);
  EXPECT_EQ(LineOf("7:30 PM " + kMark + " Choir"), plain + 1);
}

TEST_F(RepeatsWindowTest, ADamagedEventsFileIsToldOnceAndNeverSavedOver) {
  const std::string damaged = "BEGIN:VCALENDAR\r\nthis is no calendar";
  WriteFile(kEventsPath, damaged);
  Start({2026, 3, 3}, Weekday::Tuesday, 9, 30);
  // The message comes during Start, before any key is pressed.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("EVENTS.ICS"), std::string::npos) << boxes_[0].text;
  // The month's notes still work.
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Dentist");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Shows("9:30 AM Dentist"));
  // A repeat cannot be made, and says why.
  WhenDialogOpens([&](QWidget* dialog) {
    SetField(dialog, id::notes::kNoteField, "Choir");
    ChooseRepeat(dialog, "Every week");
    Click(dialog, id::kOk);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "The file of repeating and all-day notes cannot be used now.");
  // A move to April and back, the wait and the close are each a chance to read or write the files
  // again. None may bring a third message or touch the damaged bytes.
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  Key(Qt::Key_PageUp, Qt::ShiftModifier);
  QTest::qWait(1100);  // the window's look at its files
  Close();
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(ReadFile(kEventsPath), damaged);
  EXPECT_TRUE(std::filesystem::exists("VESPRDAT/MN20263.MDB"));
}

TEST_F(RepeatsWindowTest, AFailedSaveIsToldOnceAndTheChangeKeptUntilItCanBeWritten) {
  Start({2026, 3, 3}, Weekday::Tuesday, 19, 30);
  // The hook returns an errno for the operation to fail and 0 to let it go on. Only the rename
  // fails here, so the new contents never reach the name EVENTS.ICS and the file does not exist
  // afterwards.
  storage::SetFileFaultHook([](storage::FileOp op) { return op == storage::FileOp::Rename ? EIO : 0; });
  const auto add = [&](const char* text) {
    WhenDialogOpens([text](QWidget* dialog) {
      SetField(dialog, id::notes::kNoteField, text);
      ChooseRepeat(dialog, "Every day");
      Click(dialog, id::kOk);
    });
    Key(Qt::Key_N, Qt::ControlModifier);
  };
  add("Walk");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("could not be saved"), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("EVENTS.ICS"), std::string::npos) << boxes_[0].text;
  EXPECT_TRUE(Shows("7:30 PM " + kMark + " Walk"));
  EXPECT_FALSE(std::filesystem::exists(kEventsPath));
  add("Read");  // the same cause again: not told twice
  EXPECT_EQ(boxes_.size(), 1u);
  storage::SetFileFaultHook(nullptr);
  // The save after the fault is gone writes all the notes held so far, so "Walk" and "Read" reach
  // the file together with "Sleep".
  add("Sleep");
  EXPECT_EQ(boxes_.size(), 1u);
  for (const char* text : {"Walk", "Read", "Sleep"}) {
    EXPECT_NE(Events().find(std::string("SUMMARY:") + text), std::string::npos) << text;
  }
}

TEST_F(RepeatsWindowTest, ANoteChangedHereAndByAnotherProgramIsAskedAbout) {
  WriteFile(kEventsPath, kWeeklyChoir);
  Start({2026, 3, 17}, Weekday::Tuesday);
  ClickLine(LineOf("7:30 PM " + kMark + " Choir"));
  WhenDialogOpens([&](QWidget* dialog) {
    // Meanwhile, another program renames the same note.
    std::string theirs = kWeeklyChoir;
    // 13 is the length of "SUMMARY:Choir", so the old line's text is replaced whole and its line
    // end stays.
    theirs.replace(theirs.find("SUMMARY:Choir"), 13, "SUMMARY:Choir in the hall");
    WriteFile("VESPRDAT/other.tmp", theirs);
    // The rename swaps the file in one step while the dialog is open, so the window still holds
    // the old note when OK is clicked.
    std::filesystem::rename("VESPRDAT/other.tmp", kEventsPath);
    SetField(dialog, id::notes::kNoteField, "Choir practice");
    Click(dialog, id::kOk);
    WhenDialogOpens([](QWidget* question) { Click(question, id::scope::kEveryDay); });
  });
  // The answer must be set before the key, because the message box comes up inside that call. No
  // keeps the text from the file, as the last two checks show.
  platform::SetNextAnswer(platform::MessageAnswer::No);
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Question);
  // The note is named by the first day of the repeat, 3 March, although it was opened on the 17th.
  EXPECT_NE(boxes_[0].text.find("2026-03-03, 7:30 PM, repeats every week\nHere: \"Choir practice\"\n"
                                "In the file: \"Choir in the hall\""),
            std::string::npos)
      << boxes_[0].text;
  EXPECT_TRUE(Shows("7:30 PM " + kMark + " Choir in the hall"));
  EXPECT_NE(Events().find("SUMMARY:Choir in the hall"), std::string::npos);
}

QString NameOf(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  // Gives an empty name when Qt has no accessible interface for the widget, so the comparison
  // fails with a readable list instead of a crash.
  return iface == nullptr ? QString() : iface->text(QAccessible::Name);
}

TEST_F(RepeatsWindowTest, TheNewControlsAreNamedAndHelpOpensTheirPage) {
  WriteFile(kEventsPath, kWeeklyChoir);
  Start({2026, 3, 17}, Weekday::Tuesday);
  std::vector<QString> names;
  WhenDialogOpens([&](QWidget* dialog) {
    for (int id : {id::notes::kAllDay, id::notes::kRepeat, id::notes::kUntil, id::notes::kUntilDate}) {
      // A combo box speaks its choice as its name on this platform, and is
      // named by its label's relation; the name it is given is the label's.
      QWidget* control = AsDialog(dialog)->Control(id);
      names.push_back(id == id::notes::kRepeat ? control->accessibleName() : NameOf(control));
    }
    // Help must leave the dialog open, or the Cancel after it would have nothing to click.
    Click(dialog, id::kHelp);
    Click(dialog, id::kCancel);
  });
  Key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(names, (std::vector<QString>{"All day", "Repeat", "Until", "Last day of the repeat"}));

  // Both handlers append to the same list, so it is emptied between the dialogs.
  names.clear();
  ClickLine(LineOf("7:30 PM " + kMark + " Choir"));
  WhenDialogOpens([&](QWidget* dialog) {
    for (int id : {id::scope::kOnlyThisDay, id::scope::kThisAndLater, id::scope::kEveryDay,
                   id::kCancel, id::kHelp}) {
      names.push_back(NameOf(AsDialog(dialog)->Control(id)));
    }
    Click(dialog, id::kHelp);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Key(Qt::Key_Delete);
  EXPECT_EQ(names, (std::vector<QString>{"Only this day", "This and all later days", "Every day",
                                         "Cancel", "Help"}));
  // One entry per Help click in the order of the clicks: the note dialog's page first, then the
  // page for the question about days.
  EXPECT_EQ(helpContexts_, (std::vector<unsigned long>{id::help::kNotes, id::help::kRepeats}));
  EXPECT_TRUE(Shows("7:30 PM " + kMark + " Choir"));  // Esc deleted nothing
}

}  // namespace
