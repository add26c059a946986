// Select, Agenda: the coming days' notes listed from the files, the Days
// choice, and Enter or a double-click going to the line's day.
#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"
#include "tests/shell/unnamed_controls.h"

namespace {

// Drives the agenda dialog with keys and clicks, then checks the lines it listed and the day the
// calendar window ended on. SetUp lays down one note and two iCalendar events before the window
// starts on Tuesday, 5 January 2027, and the tests share that data. Each test queues its lambda
// with WhenDialogOpens first and opens the dialog second, because the lambda has to run inside the
// dialog's own event loop. The listed lines are copied into a local so that they can be checked
// after the dialog has closed.
class AgendaWindowTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    // These relative paths land in the temporary directory because the base SetUp has already
    // moved there.
    std::filesystem::create_directories("VESPRDAT");
    // Two digits of day come before the time: "06" and "9:30 AM" put the note on 6 January.
    WriteFile("VESPRDAT/MN20271.MDB", "069:30 AM Dentist\n");
    // Standup repeats weekly from Monday the 4th, a day before the start, so the 11th is its first
    // listed date. DTEND is exclusive, so Trip covers 31 January and 1 February.
    WriteFile("VESPRDAT/EVENTS.ICS",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
              "BEGIN:VEVENT\r\nUID:s@test\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Standup\r\n"
              "DTSTART:20270104T080000\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:t@test\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Trip\r\n"
              "DTSTART;VALUE=DATE:20270131\r\nDTEND;VALUE=DATE:20270202\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
    Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  }

  static QListWidget* List(QWidget* dialog) { return dialog->findChild<QListWidget*>("agenda"); }
  static QComboBox* Days(QWidget* dialog) { return dialog->findChild<QComboBox*>("days"); }
  static std::vector<std::string> Shown(QWidget* dialog) {
    std::vector<std::string> lines;
    QListWidget* list = List(dialog);
    for (int row = 0; row < list->count(); ++row)
      lines.push_back(list->item(row)->text().toStdString());
    return lines;
  }
  // Matches the whole line, indentation included, and gives the first such row, or -1 when there
  // is none.
  static int RowOf(QWidget* dialog, const std::string& text) {
    const std::vector<std::string> lines = Shown(dialog);
    for (std::size_t row = 0; row < lines.size(); ++row) {
      if (lines[row] == text) return static_cast<int>(row);
    }
    return -1;
  }
};

TEST_F(AgendaWindowTest, ListsTheComingWeekAndGoesToTheDayOnEnter) {
  std::vector<std::string> shown;
  WhenDialogOpens([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "Agenda");
    ASSERT_NE(List(dialog), nullptr);
    EXPECT_EQ(Days(dialog)->currentText(), "7");
    shown = Shown(dialog);
    List(dialog)->setCurrentRow(RowOf(dialog, "    9:30 AM  Dentist"));
    QTest::keyClick(List(dialog), Qt::Key_Return);
  });
  TriggerMenu({"&Select", "&Agenda..."});
  EXPECT_EQ(shown, (std::vector<std::string>{"Wednesday 2027-01-06", "    9:30 AM  Dentist",
                                             "Monday 2027-01-11", "    8:00 AM  \u21BB Standup"}));
  EXPECT_EQ(Caption(), "Janurary,2027");
  EXPECT_EQ(state().calendar.cursor.day, 6);
}

TEST_F(AgendaWindowTest, ThirtyOneDaysReachIntoTheNextMonthAndADoubleClickGoesThere) {
  std::vector<std::string> shown;
  WhenDialogOpens([&](QWidget* dialog) {
    Days(dialog)->setCurrentIndex(Days(dialog)->findText("31"));
    // Read without a wait, so the list has to be refilled by the time setCurrentIndex returns.
    shown = Shown(dialog);
    QListWidget* list = List(dialog);
    const int row = RowOf(dialog, "    All day (2 of 2)  Trip");
    // A row of -1 would make item() return null below.
    ASSERT_GE(row, 0);
    list->scrollToItem(list->item(row));
    // visualItemRect is in viewport coordinates, hence the clicks on viewport() and the scroll
    // beforehand.
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
  });
  window().Command(id::cmd::kAgenda);
  // The dentist, four Mondays, the trip's two days; the last Monday beside
  // the trip's second day, under one heading.
  EXPECT_EQ(shown.size(), 2u + 4u * 2 + 2u + 1u);
  EXPECT_EQ(shown.back(), "    8:00 AM  \u21BB Standup");
  EXPECT_EQ(Caption(), "February, 2027");
  EXPECT_EQ(state().calendar.cursor.day, 1);
}

TEST_F(AgendaWindowTest, OneDayWithNothingSaysSoAndCancelStaysPut) {
  std::vector<std::string> shown;
  WhenDialogOpens([&](QWidget* dialog) {
    // One day means the 5th alone, between Monday's Standup and the Dentist on the 6th.
    Days(dialog)->setCurrentIndex(Days(dialog)->findText("1"));
    shown = Shown(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  window().Command(id::cmd::kAgenda);
  EXPECT_EQ(shown, std::vector<std::string>{"Nothing in these days."});
  EXPECT_EQ(state().calendar.cursor.day, 5);
}

TEST_F(AgendaWindowTest, EveryControlHasAnAccessibleName) {
  WhenDialogOpens([&](QWidget* dialog) {
    EXPECT_EQ(UnnamedFocusableControls(dialog), std::vector<std::string>{});
    QListWidget* list = List(dialog);
    const int row = RowOf(dialog, "    8:00 AM  \u21BB Standup");
    // The spoken text says "Repeats" where the visible line has only a symbol.
    EXPECT_EQ(list->item(row)->data(Qt::AccessibleTextRole).toString().toStdString(),
              "8:00 AM Standup. Repeats. In This computer.");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  window().Command(id::cmd::kAgenda);
}

}  // namespace
