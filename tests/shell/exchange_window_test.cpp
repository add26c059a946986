// File, Import and Export in the calendar window, with the file name given
// through the file dialog's seam and the period dialog answered by the user's clicks.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "notes/entry_buffers.h"
#include "notes/events_edit.h"
#include "notes/store_note.h"
#include "platform/file_dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

// Runs Import and Export from the File menu of the real calendar window and checks what reaches
// the disk, the message boxes and the window's lines. SetUp puts a lambda in the file dialog's
// place: it records each request in asked_ and returns answer_, so a test sets answer_ before it
// triggers the menu. Clicks for the dialog that follows are handed to WhenDialogOpens beforehand
// too, because they have to happen while the menu command is still running.
class ExchangeWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    platform::SetFileNameAnswer([this](platform::FileDialogKind kind, const std::string& caption) {
      asked_.push_back({kind, caption});
      return answer_;
    });
  }
  void TearDown() override {
    // The installed lambda holds this fixture's pointer, so it is removed before the fixture goes
    // away; a later test would otherwise call into a dead object.
    platform::SetFileNameAnswer(nullptr);
    CalWindowTest::TearDown();
  }

  std::string Ics() const { return (tempDir_ / "in.ics").string(); }
  // The components go straight between the header and END:VCALENDAR, so each of their lines has to
  // bring its own CRLF, the last one included.
  void WriteIcs(const std::string& components) const {
    WriteFile(Ics(), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + components +
                         "END:VCALENDAR\r\n");
  }
  // Compares whole lines, so a note shown at another time or with extra text does not count as
  // listed.
  bool Listed(const std::string& line) {
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // The path the file dialog gives back; empty stands for a cancelled dialog.
  std::string answer_;
  std::vector<std::pair<platform::FileDialogKind, std::string>> asked_;
};

TEST_F(ExchangeWindowTest, TheFileMenuHasImportAndExportAfterTimes) {
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  QMenu* file = window().MenuBar()->actions().at(0)->menu();
  ASSERT_NE(file, nullptr);
  QStringList texts;
  for (const QAction* action : file->actions()) texts << action->text();
  // The complete list is compared, so an entry added, moved or renamed anywhere in the menu fails
  // here. The empty text is the separator, and a tab parts a label from its shortcut.
  EXPECT_EQ(texts, (QStringList{"&Times", "&Import...", "&Export...", "&Sync...", "Sync &Now\tF5",
                             "&Reminders...", "&Print...", "", "&Exit\tAlt+F4"}));
}

TEST_F(ExchangeWindowTest, ImportSavesTheTypedNotesFirstThenPreviewsThenShowsTheImportedOnesAndTheSummary) {
  WriteIcs(
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261217T093000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n");
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  // A note typed and not saved yet, at the same time.
  notes::EntryBuffers entry;
  // 9:30 on the 17th is also the start of the event in the file, which forces the clash the import
  // has to resolve.
  notes::SetEntryTime(entry, "9:30 AM");
  notes::SetEntryNote(entry, "Typed");
  ASSERT_EQ(notes::StoreNote(state().notes, state().calendar, entry), notes::StoreResult::Stored);
  // The note was put into the state directly, without the note dialog, so the test marks December
  // as changed itself.
  notes::MarkNotesChanged(state().notes, {2026, 12});

  answer_ = Ics();
  // The preview counts the typed note's time as taken: it was saved first.
  WhenDialogOpens([](QWidget* dialog) {
    // Read while the dialog is still open: the typed note is on disk already and the imported one
    // is not. A line starts with the two-digit day, so "179:30 AM" is 9:30 AM on the 17th.
    EXPECT_EQ(ReadFile("VESPRDAT/MN202612.MDB"), "179:30 AM Typed\n");
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  TriggerMenu({"&File", "&Import..."});
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].first, platform::FileDialogKind::Open);
  // 9:30 is taken by the typed note, so the event lands on the next free time, 9:35, and the typed
  // note keeps its place.
  EXPECT_EQ(ReadFile("VESPRDAT/MN202612.MDB"), "179:30 AM Typed\n179:35 AM Dentist\n");
  EXPECT_TRUE(Listed("9:30 AM Typed"));
  EXPECT_TRUE(Listed("9:35 AM Dentist"));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Import");
  // The single event counts twice in the summary, once as added and once as moved.
  EXPECT_NE(boxes_[0].text.find("1 note added"), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find("1 event moved"), std::string::npos) << boxes_[0].text;
  EXPECT_EQ(boxes_[0].owner, &window());
}

TEST_F(ExchangeWindowTest, ARefusedFileIsToldAndChangesNothing) {
  WriteFile(Ics(), "not a calendar");
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  answer_ = Ics();
  TriggerMenu({"&File", "&Import..."});
  // No answer for a preview is prepared, since the refusal comes as a message box right after the
  // file is chosen.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_NE(boxes_[0].text.find("no iCalendar file"), std::string::npos) << boxes_[0].text;
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN202612.MDB"));
}

TEST_F(ExchangeWindowTest, CancelInTheFileDialogDoesNothing) {
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  answer_.clear();
  TriggerMenu({"&File", "&Import..."});
  TriggerMenu({"&File", "&Export..."});
  // Both commands got as far as the file dialog and stopped there, with no message.
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExchangeWindowTest, ExportAsksThePeriodAndWritesTheFile) {
  // One note inside the period chosen below and one on either side of it: the 17th and 18th of
  // December, then the 1st of January in the next year's file.
  WriteFile("VESPRDAT/MN202612.MDB", "179:30 AM Dentist\n189:30 AM Haircut\n");
  WriteFile("VESPRDAT/MN20271.MDB", "019:30 AM Later\n");
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  answer_ = (tempDir_ / "out.ics").string();
  WhenDialogOpens([](QWidget* dialog) {
    auto* all = dialog->findChild<QCheckBox*>("all");
    auto* from = dialog->findChild<QDateEdit*>("from");
    auto* to = dialog->findChild<QDateEdit*>("to");
    ASSERT_TRUE(all && from && to);
    EXPECT_TRUE(all->isChecked());  // all by default
    EXPECT_FALSE(from->isEnabled());
    for (QWidget* control : {static_cast<QWidget*>(all), static_cast<QWidget*>(from),
                             static_cast<QWidget*>(to)}) {
      EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    // Clicks near the left edge, where the check mark is; the middle of a wide check box can lie
    // beyond its label, where a click does not toggle it.
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(5, all->height() / 2));
    EXPECT_TRUE(from->isEnabled());
    // The 18th to the 31st leaves out Dentist on the 17th and Later in January, so Haircut is the
    // one note counted.
    from->setDate(QDate(2026, 12, 18));
    to->setDate(QDate(2026, 12, 31));
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  TriggerMenu({"&File", "&Export..."});
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].first, platform::FileDialogKind::Save);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Export");
  EXPECT_NE(boxes_[0].text.find("Exported 1 notes and 0 diary days"), std::string::npos)
      << boxes_[0].text;
  const std::string written = ReadFile(answer_);
  EXPECT_NE(written.find("SUMMARY:Haircut"), std::string::npos) << written;
  EXPECT_EQ(written.find("SUMMARY:Dentist"), std::string::npos);
  EXPECT_NE(written.find("DURATION:PT20M"), std::string::npos);  // the schedule's step
}

TEST_F(ExchangeWindowTest, ExportSavesAChangedRepeatFirstAndWritesItWithItsRule) {
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  // A repeat made here and not saved yet.
  notes::EventNote note;
  note.date = {2026, 12, 1};
  note.hour = 9;
  note.text = "Team";
  note.repeat = notes::RepeatChoice::EveryWeek;
  const notes::EventEdit added = notes::AddEventNote(state().events, note);
  ASSERT_TRUE(added.ok) << added.error;
  // Makes sure there is something unsaved; without it the check after the export that changed is
  // false could pass for nothing.
  ASSERT_TRUE(state().events.changed);
  answer_ = (tempDir_ / "out.ics").string();
  // OK with the period untouched exports everything, so the repeat that began on the 1st is
  // included.
  WhenDialogOpens([](QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  TriggerMenu({"&File", "&Export..."});
  EXPECT_FALSE(state().events.changed);
  // The event store on disk holds the same UID that the exported file is checked for below.
  EXPECT_NE(ReadFile("VESPRDAT/EVENTS.ICS").find("UID:" + added.uid), std::string::npos);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("Exported 0 notes, 1 repeating note and 0 diary days"),
            std::string::npos)
      << boxes_[0].text;
  const std::string written = ReadFile(answer_);
  // The line end is part of the search, so a longer UID that merely begins with this one would not
  // match.
  EXPECT_NE(written.find("UID:" + added.uid + "\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("RRULE:FREQ=WEEKLY\r\n"), std::string::npos) << written;
}

TEST_F(ExchangeWindowTest, CancelInThePeriodDialogWritesNothing) {
  WriteFile("VESPRDAT/MN202612.MDB", "179:30 AM Dentist\n");
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  answer_ = (tempDir_ / "out.ics").string();
  WhenDialogOpens([](QWidget* dialog) {
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
  });
  TriggerMenu({"&File", "&Export..."});
  EXPECT_TRUE(boxes_.empty());
  // The path was already chosen in the file dialog, yet the file is not created until the period
  // is accepted.
  EXPECT_FALSE(std::filesystem::exists(answer_));
}

TEST_F(ExchangeWindowTest, ThePeriodDialogsHelpOpensTheExchangePage) {
  Start({2026, 12, 17}, calendar::Weekday::Friday);
  answer_ = (tempDir_ / "out.ics").string();
  WhenDialogOpens([](QWidget* dialog) {
    // Help leaves the period dialog open, so Cancel has to follow to let the menu command finish.
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help),
                      Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
  });
  TriggerMenu({"&File", "&Export..."});
  // Stops the test here when no help was asked for, because back() on an empty vector is
  // undefined.
  ASSERT_FALSE(helpContexts_.empty());
  EXPECT_EQ(helpContexts_.back(), id::help::kExchange);
}

}  // namespace
