// The preview an import shows before it files: from File, Import, from a file
// given at the start, and from a file dropped on the window. Cancel writes
// nothing; OK files what the preview counted.
#include <QAccessible>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "platform/file_dialog.h"
#include "resources/ids.h"
#include "shell/calendar_drop.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

// Drives the real window through an import and checks two things: what the preview dialog shows,
// and what is in the data directory after Cancel or OK. The preview is modal and blocks the call
// that opened it, so a test that expects one arms its answer first, with AnswerPreview or
// WhenDialogOpens, and then triggers the menu, the start-up or the drop. AnswerPreview leaves its
// findings in shown_ and previews_, which the test reads once control is back. The sample calendar
// holds a timed event, an all-day event and a journal day, so one import touches the month file,
// the events file and a diary file.
const char* const kTwoNotesAndADay =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261217T093000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20261224\r\nSUMMARY:Christmas Eve\r\nEND:VEVENT\r\n"
    "BEGIN:VJOURNAL\r\nUID:j\r\nDTSTART;VALUE=DATE:20261218\r\nDESCRIPTION:Snow\r\nEND:VJOURNAL\r\n"
    "END:VCALENDAR\r\n";

// What the preview showed, read from its widgets.
struct Shown {
  std::string counts;
  std::vector<std::string> rows;  // "date | time | text"
  std::vector<std::string> unnamed;
};

// Widgets are looked up by object name. A missing label or list leaves its part of the result
// empty, so the caller's comparison fails instead of the test crashing.
Shown Read(QWidget* dialog) {
  Shown shown;
  if (auto* counts = dialog->findChild<QLabel*>("counts")) shown.counts = counts->text().toStdString();
  if (auto* first = dialog->findChild<QTreeWidget*>("first")) {
    for (int i = 0; i < first->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* row = first->topLevelItem(i);
      shown.rows.push_back((row->text(0) + " | " + row->text(1) + " | " + row->text(2)).toStdString());
    }
  }
  // Controls that can take the focus need a name a screen reader can speak. isVisibleTo asks
  // whether the control would show along with the dialog, so deliberately hidden ones are passed
  // over.
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(dialog) || control->focusPolicy() == Qt::NoFocus) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (iface == nullptr || iface->text(QAccessible::Name).trimmed().isEmpty()) {
      // Class and object name together let the failure message point at the control.
      shown.unnamed.push_back(control->metaObject()->className() + std::string(" ") +
                              control->objectName().toStdString());
    }
  }
  // Plain labels take no focus, so the loop above skips them. These three are asked for the
  // accessible name set on them, and a label that is absent is reported the same way.
  for (const char* name : {"file", "counts", "question"}) {
    auto* label = dialog->findChild<QLabel*>(name);
    if (label == nullptr || label->accessibleName().isEmpty()) shown.unnamed.push_back(name);
  }
  return shown;
}

// The dialog must have a button box holding this button. The click is delivered before the call
// returns, so whatever the button does has begun by then.
void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

class ImportPreviewWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    // The path is worked out when the file dialog would be asked, so a test may write the file any
    // time before it triggers the import.
    platform::SetFileNameAnswer(
        [this](platform::FileDialogKind, const std::string&) { return Ics(); });
  }
  void TearDown() override {
    // The answer captures this fixture, so it has to go before the fixture does.
    platform::SetFileNameAnswer(nullptr);
    CalWindowTest::TearDown();
  }

  std::string Ics() const { return (tempDir_ / "invite.ics").string(); }

  // Answers the preview once it is up, from inside its own event loop:
  // records what it shows, then presses the button. Never waits itself, so
  // a preview opened from deep inside the start-up is answered too.
  void AnswerPreview(QDialogButtonBox::StandardButton which) {
    auto* look = new QTimer(&answerers_);
    look->setInterval(5);
    QObject::connect(look, &QTimer::timeout, look, [this, look, which] {
      QWidget* dialog = QApplication::activeModalWidget();
      // With no modal window up, or with another one such as a message box, the timer just tries
      // again 5 ms later.
      if (dialog == nullptr || dialog->windowTitle() != "Import Preview") return;
      // Stopped before the press, so one call answers one preview even if the press runs further
      // events. The timer is inside its own signal here, hence deleteLater and not delete.
      look->stop();
      look->deleteLater();
      // Read before pressing, since the button may close the dialog and take its widgets with it.
      shown_ = Read(dialog);
      ++previews_;
      Press(dialog, which);
    });
    look->start();
  }

  // A drop on the window as the desktop delivers it: enter, then drop.
  bool Drop(QMimeData& data) {
    const QPoint at = window().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &enter);
    // A window that refuses the enter is not sent the drop, so the refusal is the result.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &drop);
    // Runs what the drop has queued. A preview may still come up later, so callers wait for
    // previews_ with QTRY_COMPARE.
    QApplication::processEvents();
    return drop.isAccepted();
  }

  QObject answerers_;  // owns the answering timers, for the test's run
  Shown shown_;
  int previews_ = 0;
};

TEST_F(ImportPreviewWindowTest, ThePreviewCountsAndCancelWritesNothing) {
  WriteFile(Ics(), kTwoNotesAndADay);
  // A line is the day, the time and the text run together: "17", "9:30 AM", "Existing". It
  // occupies the imported Dentist's own time, 9:30 on the 17th, so that note is previewed at 9:35.
  WriteFile("VESPRDAT/MN202612.MDB", "179:30 AM Existing\n");
  // Text already on the 18th makes the imported journal an addition to that day, which the counts
  // mention in brackets.
  WriteFile("VESPRDAT/20261218.DIA", "Old text");
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  // Taken after the start, so files the start-up itself may write do not count as a change.
  const auto before = FilesUnder("VESPRDAT");

  AnswerPreview(QDialogButtonBox::Cancel);
  TriggerMenu({"&File", "&Import..."});
  ASSERT_EQ(previews_, 1);
  EXPECT_EQ(shown_.counts,
            "Would add:\n"
            "  1 note\n"
            "  1 all-day note\n"
            "  1 diary day (1 of them added to the day's text)\n"
            "1 note would go to a later free time of the same hour: its own time is taken");
  // Rows come by date, not in file order: the journal of the 18th stands last in the calendar but
  // is listed before the 24th.
  EXPECT_EQ(shown_.rows, (std::vector<std::string>{"2026-12-17 | 9:35 AM (moved) | Dentist",
                                                    "2026-12-18 | Diary | Snow",
                                                    "2026-12-24 | All day | Christmas Eve"}));
  EXPECT_TRUE(shown_.unnamed.empty()) << shown_.unnamed.front();
  EXPECT_EQ(FilesUnder("VESPRDAT"), before);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Lines()[0].find("Dentist"), std::string::npos);
}

TEST_F(ImportPreviewWindowTest, OkFilesWhatThePreviewCounted) {
  WriteFile(Ics(), kTwoNotesAndADay);
  WriteFile("VESPRDAT/MN202612.MDB", "179:30 AM Existing\n");
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  AnswerPreview(QDialogButtonBox::Ok);
  TriggerMenu({"&File", "&Import..."});
  ASSERT_EQ(previews_, 1);
  // The existing note keeps its line and the import follows at 9:35, the time the preview gave.
  EXPECT_EQ(ReadFile("VESPRDAT/MN202612.MDB"), "179:30 AM Existing\n179:35 AM Dentist\n");
  EXPECT_NE(ReadFile("VESPRDAT/EVENTS.ICS").find("SUMMARY:Christmas Eve"), std::string::npos);
  // No diary file was there for the 18th this time, so the imported text stands alone.
  EXPECT_EQ(ReadFile("VESPRDAT/20261218.DIA"), "Snow");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("1 note added\n1 all-day note added\n"), std::string::npos)
      << boxes_[0].text;
  // The shown day lists the imported note at once.
  const std::vector<std::string> lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "9:35 AM Dentist"), lines.end());
}

TEST_F(ImportPreviewWindowTest, ThePreviewsHelpOpensItsOwnPage) {
  WriteFile(Ics(), kTwoNotesAndADay);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  // Help leaves the preview open, so Cancel must follow or the menu command would not return.
  WhenDialogOpens([](QWidget* dialog) {
    Press(dialog, QDialogButtonBox::Help);
    Press(dialog, QDialogButtonBox::Cancel);
  });
  TriggerMenu({"&File", "&Import..."});
  ASSERT_FALSE(helpContexts_.empty());
  EXPECT_EQ(helpContexts_.back(), id::help::kImportPreview);
}

TEST_F(ImportPreviewWindowTest, AFileGivenAtTheStartIsOfferedOnceTheWindowIsUp) {
  WriteFile(Ics(), kTwoNotesAndADay);
  // Started as Start does, without waiting for the window to be active: the
  // preview comes up over it during the start-up.
  calendar::SetFixedClock(calendar::LocalClock{{2026, 12, 17}, calendar::Weekday::Thursday, 10, 0});
  app_ = std::make_unique<TCalApp>(storage::kDefaultDataDirectory);
  app_->OfferImportOnStart(QString::fromStdString(Ics()));
  // Armed before InitInstance, because the preview may open and block inside that call.
  AnswerPreview(QDialogButtonBox::Ok);
  app_->InitInstance();
  // The preview and then the result box may come from later events, so both are waited for before
  // the files are read.
  QTRY_COMPARE(previews_, 1);
  QTRY_COMPARE(boxes_.size(), 1u);
  // Nothing occupied 9:30 here, so the note keeps its own time.
  EXPECT_EQ(ReadFile("VESPRDAT/MN202612.MDB"), "179:30 AM Dentist\n");
  EXPECT_NE(ReadFile("VESPRDAT/EVENTS.ICS").find("SUMMARY:Christmas Eve"), std::string::npos);
}

TEST_F(ImportPreviewWindowTest, AnOfferedPathThatIsNoFileIsToldAndWritesNothing) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  std::filesystem::create_directory(tempDir_ / "folder.ics");
  // Both names end in .ics, so the ending cannot be what turns them down: one path does not exist
  // and the other is a directory.
  for (const std::filesystem::path& path : {tempDir_ / "missing.ics", tempDir_ / "folder.ics"}) {
    boxes_.clear();
    window().OfferImport(QString::fromStdString(path.string()));
    ASSERT_EQ(boxes_.size(), 1u) << path;
    EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_NE(boxes_[0].text.find(path.string()), std::string::npos) << boxes_[0].text;
  }
  EXPECT_EQ(previews_, 0);
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN202612.MDB"));
}

TEST_F(ImportPreviewWindowTest, ADroppedFileIsOfferedAndFiledOnOk) {
  WriteFile(Ics(), kTwoNotesAndADay);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Ics()))});
  AnswerPreview(QDialogButtonBox::Ok);
  ASSERT_TRUE(Drop(data));
  QTRY_COMPARE(previews_, 1);
  EXPECT_EQ(shown_.rows.size(), 3u);
  EXPECT_EQ(ReadFile("VESPRDAT/MN202612.MDB"), "179:30 AM Dentist\n");
  EXPECT_NE(ReadFile("VESPRDAT/EVENTS.ICS").find("SUMMARY:Christmas Eve"), std::string::npos);
}

TEST_F(ImportPreviewWindowTest, DroppedCalendarTextIsOfferedAndCancelWritesNothing) {
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  QMimeData data;
  // The calendar text travels in the drop itself, with no file behind it. Three rows in the
  // preview show that it was read whole.
  data.setData(kCalendarMimeType, kTwoNotesAndADay);
  AnswerPreview(QDialogButtonBox::Cancel);
  ASSERT_TRUE(Drop(data));
  QTRY_COMPARE(previews_, 1);
  EXPECT_EQ(shown_.rows.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/MN202612.MDB"));
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/IMPORTED.UID"));
}

TEST_F(ImportPreviewWindowTest, OtherDropsAreRefused) {
  // The content is a good calendar, so a refusal of this file cannot be put down to what is in it.
  WriteFile((tempDir_ / "notes.txt").string(), kTwoNotesAndADay);
  Start({2026, 12, 17}, calendar::Weekday::Thursday);
  QMimeData text;
  text.setText("just words");
  QMimeData otherFile;
  otherFile.setUrls({QUrl::fromLocalFile(QString::fromStdString((tempDir_ / "notes.txt").string()))});
  QMimeData remote;
  // The name ends in .ics but the address is not a local file, which is enough for the drop to be
  // refused.
  remote.setUrls({QUrl("https://example.org/invite.ics")});
  for (QMimeData* data : {&text, &otherFile, &remote}) EXPECT_FALSE(Drop(*data));
  EXPECT_EQ(previews_, 0);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
