// "On this day" as the user meets it: in the diary window beside the day's
// text, and from the calendar window for the notes.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "platform/dialog.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {
namespace entries = id::entries;

// The tests lay down day or month files for several years, start the window on a fixed date and
// check what is offered from the earlier years. The first group works inside the diary dialog,
// where choosing a year swaps the text on show. The second group, built on a fixture derived from
// this one, opens a separate dialog from the Edit menu, where choosing a note moves the calendar's
// cursor. Both read the lists through the same helpers, and files have to be written before the
// dialog that reads them opens.
class OnThisDayWindowTest : public CalWindowTest {
 protected:
  // Gives null when the control is missing or is no QListWidget, so a caller unsure of it has to
  // check.
  static QListWidget* List(platform::Dialog* dialog, int id) {
    return qobject_cast<QListWidget*>(dialog->Control(id));
  }

  // This overload hides the fixture's Lines() without arguments in this class and those derived
  // from it.
  static std::vector<std::string> Lines(platform::Dialog* dialog, int id) {
    std::vector<std::string> lines;
    const platform::ListBox list = dialog->ListBoxControl(id);
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Text(i));
    return lines;
  }

  // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not to
  // the list itself. Pending events are then run, so that what the click set off is done before
  // the caller checks. The row has to exist.
  static void ClickItem(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QApplication::processEvents();
  }
};

TEST_F(OnThisDayWindowTest, TheDiaryListsEarlierYearsAndAClickOpensThatDay) {
  // Two of the four files must stay out of the list: 2027 is the open day itself and 6 January is
  // another day.
  WriteFile("VESPRDAT/20190105.DIA", "Snow all day\r\nThe pass closed.");
  WriteFile("VESPRDAT/20240105.DIA", "Back at work");
  WriteFile("VESPRDAT/20270105.DIA", "Today's text");
  WriteFile("VESPRDAT/20240106.DIA", "Another day");
  Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  InDiary([&](platform::Dialog* diary) {
    QListWidget* list = List(diary, entries::kOnThisDay);
    ASSERT_NE(list, nullptr);
    // The newest year comes first, and a day is shown by its first line only, so "The pass
    // closed." is absent.
    EXPECT_EQ(Lines(diary, entries::kOnThisDay),
              (std::vector<std::string>{"2024: Back at work", "2019: Snow all day"}));
    // Asked through the accessibility interface, which is where a screen reader gets the name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), "On this day");
    // The specified controls keep their places; the list stands to their right.
    EXPECT_GT(list->geometry().left(), diary->Control(entries::kText)->geometry().right());

    // Keyboard: the list is the last stop of the tab order, before the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list);

    // Row 1 is 2019. Its heading has no weekday, unlike that of the opening day further down, and
    // while it is shown the way back is enabled and the search is not.
    ClickItem(list, 1);
    EXPECT_EQ(diary->ControlText(entries::kHeading), "Fifth day of Janurary, 2019");
    EXPECT_EQ(diary->ControlText(entries::kText), "Snow all day\r\nThe pass closed.");
    EXPECT_TRUE(diary->ControlEnabled(entries::kOrigin));
    EXPECT_FALSE(diary->ControlEnabled(entries::kSearch));

    // The arrow keys open the other years too.
    list->setFocus();
    // Up from row 1 lands on row 0, which is 2024.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(diary->ControlText(entries::kText), "Back at work");

    Click(diary, entries::kOrigin);
    EXPECT_EQ(diary->ControlText(entries::kHeading), "Tuesday, the Fifth day of Janurary, 2027");
    EXPECT_EQ(diary->ControlText(entries::kText), "Today's text");
    // The list belongs to the opening day, so moving among the years and back leaves both entries
    // in it.
    EXPECT_EQ(Lines(diary, entries::kOnThisDay).size(), 2u);
  });
  // Nothing was typed, so no move between days had to ask about unsaved text.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(OnThisDayWindowTest, OkOnARecalledDaySavesThatDayOnly) {
  WriteFile("VESPRDAT/20190105.DIA", "Snow all day");
  WriteFile("VESPRDAT/20270105.DIA", "Today's text");
  Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  InDiary([&](platform::Dialog* diary) {
    ClickItem(List(diary, entries::kOnThisDay), 0);
    auto* text = qobject_cast<QPlainTextEdit*>(diary->Control(entries::kText));
    // Typing goes in at the cursor, and the expected file has the new words after the old ones.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, ", and wind.");
    Click(diary, id::kOk);
  });
  EXPECT_EQ(ReadFile("VESPRDAT/20190105.DIA"), "Snow all day, and wind.");
  // The opening day's file has to come through unchanged although the dialog was opened on it.
  EXPECT_EQ(ReadFile("VESPRDAT/20270105.DIA"), "Today's text");
}

TEST_F(OnThisDayWindowTest, TypedTextIsLeftOnlyAfterAYes) {
  WriteFile("VESPRDAT/20190105.DIA", "Snow all day");
  Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  InDiary([&](platform::Dialog* diary) {
    QTest::keyClicks(QApplication::focusWidget(), "Half a thought");
    QListWidget* list = List(diary, entries::kOnThisDay);
    // The answer is set before the click because the question is put and answered while the click
    // is handled.
    platform::SetNextAnswer(platform::MessageAnswer::No);
    ClickItem(list, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "What you typed is not saved. Show 2019's day and leave it?");
    EXPECT_EQ(diary->ControlText(entries::kText), "Half a thought");
    // After a No the selection is dropped, so the list does not point at a year that is not on
    // show, and a click on the same row can ask again.
    EXPECT_EQ(diary->ListBoxControl(entries::kOnThisDay).Selected(), -1);
    EXPECT_TRUE(diary->ControlEnabled(entries::kSearch)) << "still the opening day";

    platform::SetNextAnswer(platform::MessageAnswer::Yes);
    ClickItem(list, 0);
    // One more box than before: the earlier No is not remembered as an answer.
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(diary->ControlText(entries::kText), "Snow all day");
  });
  // A Yes gives the typed text up; it must not end up in the opening day's file.
  EXPECT_FALSE(std::filesystem::exists("VESPRDAT/20270105.DIA"));
}

TEST_F(OnThisDayWindowTest, AnUnreadableDayIsNamedOnceAndTheOthersListed) {
  WriteFile("VESPRDAT/20190105.DIA", "Snow all day");
  // A directory under a day file's name is there but cannot be read as a file, which gives the
  // failure without touching permissions.
  std::filesystem::create_directories("VESPRDAT/20200105.DIA");
  Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  InDiary([&](platform::Dialog* diary) {
    EXPECT_EQ(Lines(diary, entries::kOnThisDay), (std::vector<std::string>{"2019: Snow all day"}));
    Click(diary, entries::kOrigin);
  });
  // One box has to cover both the opening and the click on kOrigin: the failure is not reported
  // again.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("VESPRDAT/20200105.DIA"), std::string::npos) << boxes_[0].text;
}

}  // namespace

namespace {
namespace onthisday = id::onthisday;

// Edit, On This Day...: opens over the calendar window and runs `use` in it.
class NotesOnThisDayTest : public OnThisDayWindowTest {
 protected:
  // The dialog is closed with Escape if `use` left it open. The assertion at the end catches a
  // menu entry that opened nothing, but it leaves only this method, so the calling test runs on.
  void InOnThisDay(const std::function<void(platform::Dialog*)>& use) {
    bool ran = false;
    WhenDialogOpens([&](QWidget* dialog) {
      ran = true;
      use(AsDialog(dialog));
      if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    TriggerMenu({"&Edit", "On &This Day..."});
    ASSERT_TRUE(ran);
  }
};

TEST_F(NotesOnThisDayTest, ListsEarlierYearsNotesAndGoesToTheChosenDay) {
  // A line in a month file starts with the day in two digits and the time follows at once:
  // "0510:00 AM Dentist" is day 05 at 10:00 AM.
  WriteFile("VESPRDAT/MN20191.MDB", "0510:00 AM Dentist\n059:30 AM Train\n");
  WriteFile("VESPRDAT/MN20241.MDB", "053:15 PM Call the bank\n");
  WriteFile("VESPRDAT/MN20271.MDB", "058:00 AM Today\n");
  Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  const auto before = FilesUnder("VESPRDAT");
  InOnThisDay([&](platform::Dialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "On This Day");
    EXPECT_EQ(dialog->ControlText(onthisday::kHeading), "Notes of 5 January in earlier years:");
    // Years run from newest to oldest, but notes within a year run by time: the 2019 file has the
    // 10:00 note first and the list shows 9:30 first. The note of 2027 itself is left out.
    EXPECT_EQ(Lines(dialog, onthisday::kNotes),
              (std::vector<std::string>{"2024: 3:15 PM Call the bank", "2019: 9:30 AM Train",
                                        "2019: 10:00 AM Dentist"}));
    EXPECT_EQ(QApplication::focusWidget(), List(dialog, onthisday::kNotes));
    // Down to the second line with the keys, Enter goes there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
  });
  EXPECT_EQ(state().calendar.cursor.SelectedDate(), (calendar::Date{2019, 1, 5}));
  EXPECT_EQ(Caption(), "Janurary,2019");
  EXPECT_EQ(FilesUnder("VESPRDAT"), before) << "read only";
}

TEST_F(NotesOnThisDayTest, ADoubleClickGoesThereAndCancelStays) {
  // Day 29 at 9:00 AM. As 2027 has no 29 February, the note is offered on the 28th, and its line
  // names its real date.
  WriteFile("VESPRDAT/MN20242.MDB", "299:00 AM Leap day\n");
  Start({2027, 2, 28}, calendar::Weekday::Sunday);
  InOnThisDay([&](platform::Dialog* dialog) {
    EXPECT_EQ(Lines(dialog, onthisday::kNotes),
              (std::vector<std::string>{"2024, 29 February: 9:00 AM Leap day"}));
    Click(dialog, id::kCancel);
  });
  EXPECT_EQ(state().calendar.cursor.SelectedDate(), (calendar::Date{2027, 2, 28}));
  InOnThisDay([&](platform::Dialog* dialog) {
    QListWidget* list = List(dialog, onthisday::kNotes);
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  });
  // The cursor goes to the note's own date, the 29th, not to the 28th of that year.
  EXPECT_EQ(state().calendar.cursor.SelectedDate(), (calendar::Date{2024, 2, 29}));
}

TEST_F(NotesOnThisDayTest, NoEarlierNotesIsSaid) {
  Start({2027, 1, 5}, calendar::Weekday::Tuesday);
  InOnThisDay([&](platform::Dialog* dialog) {
    EXPECT_EQ(dialog->ControlText(onthisday::kHeading), "No notes of 5 January in earlier years.");
    Click(dialog, id::kOk);
  });
  // With nothing to choose from, OK closes the dialog and leaves the cursor where it was.
  EXPECT_EQ(state().calendar.cursor.SelectedDate(), (calendar::Date{2027, 1, 5}));
}

}  // namespace
