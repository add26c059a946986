// Select, Go to Date (Ctrl+G): a date typed as the locale writes it or as
// ISO shows its month with the day selected; anything else is told.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

// Opens the Go to Date dialog in the real calendar window, types dates into it and checks the
// month, the selected day and the message boxes that follow. GoTo does the round trip: it
// registers the typing with WhenDialogOpens, presses Ctrl+G, and returns whether the dialog was
// still open after each text. Two tables feed it, one of dates that close the dialog at once and
// one of texts that are refused first. The default locale is fixed to US English before Start,
// since both the accepted forms and the expected texts depend on it.
class GoToDateTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    // The default locale belongs to the whole process, so the system's is put back for the tests
    // that run after this one.
    QLocale::setDefault(QLocale::system());
    CalWindowTest::TearDown();
  }

  static QLineEdit* DateField(QWidget* dialog) { return dialog->findChild<QLineEdit*>("date"); }

  // Types text over the field's and presses Enter, as the user would.
  static void Enter(QWidget* dialog, const QString& text) {
    QLineEdit* field = DateField(dialog);
    // The field opens with the selected day in it; without the selection the keys would be added
    // to that text instead of replacing it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  // Ctrl+G, then each text typed and entered in turn; the dialog's caption
  // and whether it was still open after each.
  std::vector<bool> GoTo(const std::vector<QString>& texts) {
    // Filled by reference from inside the handler, which has run by the time Key returns.
    std::vector<bool> openAfter;
    WhenDialogOpens([&](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Go to Date");
      // A text that is accepted closes the dialog, so it has to be the last in the list.
      for (const QString& text : texts) {
        Enter(dialog, text);
        openAfter.push_back(dialog->isVisible());
      }
      // When the last text was refused the dialog is still up, and Escape closes it so that the
      // key press can return.
      if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Key(Qt::Key_G, Qt::ControlModifier);
    return openAfter;
  }
};

TEST_F(GoToDateTest, TheSelectMenuOffersItUnderCtrlG) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  TriggerMenu({"&Select", "&Go to Date...\tCtrl+G"});
  EXPECT_EQ(Caption(), "March, 1995");
}

struct GoodCase {
  const char* name;
  QString typed;
  std::string caption;
  std::string heading;
  int day;
};

class GoToDateGoodTable : public GoToDateTest, public testing::WithParamInterface<GoodCase> {};

TEST_P(GoToDateGoodTable, ShowsTheMonthWithTheDaySelected) {
  const GoodCase& c = GetParam();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // One text, one entry: false says the dialog closed on the first Enter.
  EXPECT_EQ(GoTo({c.typed}), std::vector<bool>{false});
  EXPECT_EQ(Caption(), c.caption);
  EXPECT_EQ(state().calendar.cursor.day, c.day);
  EXPECT_EQ(Text(id::cal::kDayHeading), c.heading);
  EXPECT_TRUE(boxes_.empty());
}

// For "7/4/76" the choice is between 1976, 19 years from the 1995 on show, and 2076, 81 years
// away. 1000-01-01 is the first day the calendar accepts. The names become part of the test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Dates, GoToDateGoodTable,
    testing::Values(
        GoodCase{"Iso", "2026-12-17", "December, 2026", "Thursday, the Seventeenth", 17},
        GoodCase{"Locale", "12/17/2026", "December, 2026", "Thursday, the Seventeenth", 17},
        // Two digits: the year nearest 1995.
        GoodCase{"LocaleTwoDigitYear", "7/4/76", "July, 1976", "Sunday, the Fourth", 4},
        GoodCase{"TenYearsBack", "1985-03-15", "March, 1985", "Friday, the Fifteenth", 15},
        GoodCase{"FirstYear", "1000-01-01", "Janurary,1000", "Tuesday, the First", 1}),
    [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

struct BadCase {
  const char* name;
  QString typed;
  std::string message;
};

class GoToDateBadTable : public GoToDateTest, public testing::WithParamInterface<BadCase> {};

TEST_P(GoToDateBadTable, TellsWhyAndStaysOpenUntilCorrected) {
  const BadCase& c = GetParam();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // The bad text leaves the dialog open and the good one, a leap day, then closes it, which shows
  // that a refusal does not block a second try.
  EXPECT_EQ(GoTo({c.typed, "1996-02-29"}), (std::vector<bool>{true, false}));
  // Just one box for two entries: the corrected date brings no message.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Go to Date");
  EXPECT_EQ(boxes_[0].text, c.message);
  EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_EQ(Caption(), "February, 1996");
  EXPECT_EQ(state().calendar.cursor.day, 29);
}

// 2026-02-30 has the ISO form but no such day exists. 0999-12-31 is a real date one day before the
// first year shown, so it gets the message about the range instead.
INSTANTIATE_TEST_SUITE_P(
    Texts, GoToDateBadTable,
    testing::Values(
        BadCase{"NoSuchDay", "2026-02-30",
                "\"2026-02-30\" is not a date. Type it as 3/15/1995 or as 2026-12-17."},
        BadCase{"Words", "tomorrow",
                "\"tomorrow\" is not a date. Type it as 3/15/1995 or as 2026-12-17."},
        BadCase{"BeforeTheYears", "0999-12-31",
                "The calendar shows the years 1000 to 9999; 0999-12-31 is outside them."}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(GoToDateTest, CancelLeavesTheCalendarWhereItWas) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) {
    // A valid date is in the field when Escape is pressed, so the unchanged month proves that it
    // was dropped.
    DateField(dialog)->setText("2026-12-17");
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(state().calendar.cursor.day, 15);
}

TEST_F(GoToDateTest, OffersTheSelectedDayAndNamesEveryControl) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) {
    // The selected day is offered in the locale's short form, without leading zeros.
    EXPECT_EQ(DateField(dialog)->text(), "3/15/1995");
    EXPECT_EQ(DateField(dialog)->accessibleName(), "Date");
    // The ampersand marks D as the label's access key and is part of the stored text.
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "&Date (as 3/15/1995 or as 1995-03-15):");
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      EXPECT_FALSE(button->accessibleName().isEmpty()) << button->text().toStdString();
    }
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Key(Qt::Key_G, Qt::ControlModifier);
}

TEST_F(GoToDateTest, HelpOpensItsOwnPage) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  WhenDialogOpens([&](QWidget* dialog) {
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help)->click();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  Key(Qt::Key_G, Qt::ControlModifier);
  // The whole list is compared, so Help must ask for this topic once and for no other.
  EXPECT_EQ(helpContexts_, std::vector<unsigned long>{id::help::kGoToDate});
}

}  // namespace
