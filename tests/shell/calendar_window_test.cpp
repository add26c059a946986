// The calendar window driven as a user would: keys, menu, clicks, marks.
#include <QApplication>
#include <QTest>

#include "calendar/calendar_moves.h"
#include "calendar/cell_geometry.h"
#include "calendar/month_layout.h"
#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

using namespace calendar;

namespace {
// The day heading while a month is shown with no day selected; the tests below use it to tell a
// month or year move from a day move.
constexpr const char* kPrompt = "Click on Day to view Notes";

// Blue ring pixels inside a rectangle of the client.
int CountColour(const QImage& image, QRect area, QRgb colour) {
  int count = 0;
  // Clipping keeps pixel() inside the image; an area wholly outside it becomes empty and counts 0.
  // QRect's bottom and right are inclusive, hence the <= in both loops.
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // The mask drops the alpha byte, so only red, green and blue are compared. The match is
      // exact: a blended edge pixel does not count.
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
    }
  }
  return count;
}
}  // namespace

TEST_F(CalWindowTest, StartsOnTodayWithItsMonthLaidOut) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(Text(id::cal::kColumnHeading), "Su Mo Tu We Th Fr Sa");
  // March 1995 begins on a Wednesday: three blank cells, then 1 to 31.
  EXPECT_EQ(Text(id::cal::Cell(1)), "  ");
  EXPECT_EQ(Text(id::cal::Cell(3)), "  ");
  EXPECT_EQ(Text(id::cal::Cell(4)), "1");
  // With three blanks in front, day d stands in cell d + 3: the 1st in cell 4, the 31st in cell
  // 34. Checking the cells on either side of both ends catches a shift by one.
  EXPECT_EQ(Text(id::cal::Cell(34)), "31");
  EXPECT_EQ(Text(id::cal::Cell(35)), "  ");
  EXPECT_EQ(Text(id::cal::Cell(37)), "  ");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Wednesday, the Fifteenth");
  const auto lines = Lines();
  // From 8:00 AM to 4:40 PM is 520 minutes, which at 20 minutes a line makes 26 steps and so 27
  // lines. The assertion also guards front() and back() against an empty list.
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines.front(), "8:00 AM");
  EXPECT_EQ(lines.back(), "4:40 PM");
  EXPECT_FALSE(window().windowIcon().isNull());
}

TEST_F(CalWindowTest, StartupTimerSelectsTodayOnceTheWindowIsUp) {
  // Start is not used here because it waits until the timer has run, and the state before that is
  // what this test looks at.
  SetFixedClock(LocalClock{{1995, 3, 15}, calendar::Weekday::Wednesday, 10, 0});
  app_ = std::make_unique<TCalApp>(storage::kDefaultDataDirectory);
  app_->InitInstance();
  // Shown, but no day selected yet: the month's prompt and an empty schedule.
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), kPrompt);
  EXPECT_TRUE(Lines().empty());
  // Runs the event loop until the heading matches or the time limit passes. Both sides must have
  // the same type, hence the explicit std::string.
  QTRY_COMPARE(Text(id::cal::kDayHeading), std::string("Wednesday, the Fifteenth"));
  EXPECT_EQ(Lines().size(), 27u);
}

TEST_F(CalWindowTest, JanuaryCaptionHasNoBlankBeforeTheYear) {
  Start({1996, 1, 1}, calendar::Weekday::Monday);
  EXPECT_EQ(Caption(), "Janurary,1996");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Monday, the First");
}

// One key press from Wednesday, March 15, 1995, with the caption and heading expected after it.
// The name ends up in the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* caption;
  const char* heading;
};

class CalWindowKeyTest : public CalWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CalWindowKeyTest, KeyRunsItsCommand) {
  const KeyCase& c = GetParam();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Key(c.key, c.modifiers);
  EXPECT_EQ(Caption(), c.caption);
  EXPECT_EQ(Text(id::cal::kDayHeading), c.heading);
  // A month or year move leaves no day selected, so the schedule must be empty too. The
  // std::string makes this a comparison of text, not of pointers.
  if (std::string(c.heading) == kPrompt) {
    EXPECT_TRUE(Lines().empty());
  }
}

// The plain key moves by a day, Shift by a month and Ctrl by a year. Only the day moves keep a day
// selected.
INSTANTIATE_TEST_SUITE_P(
    Accelerators, CalWindowKeyTest,
    ::testing::Values(
        KeyCase{"PgUp", Qt::Key_PageUp, Qt::NoModifier, "March, 1995", "Tuesday, the Fourteenth"},
        KeyCase{"PgDn", Qt::Key_PageDown, Qt::NoModifier, "March, 1995", "Thursday, the Sixteenth"},
        KeyCase{"ShiftPgUp", Qt::Key_PageUp, Qt::ShiftModifier, "February, 1995", kPrompt},
        KeyCase{"ShiftPgDn", Qt::Key_PageDown, Qt::ShiftModifier, "April, 1995", kPrompt},
        KeyCase{"CtrlPgUp", Qt::Key_PageUp, Qt::ControlModifier, "March, 1994", kPrompt},
        KeyCase{"CtrlPgDn", Qt::Key_PageDown, Qt::ControlModifier, "March, 1996", kPrompt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalWindowTest, DayKeysCrossMonthAndYearEdges) {
  Start({1995, 3, 1}, calendar::Weekday::Wednesday);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Caption(), "February, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Tuesday, the Twenty Eighth");
  // Unlike a month move, a day step over the edge of a month selects the day it reaches, so the
  // schedule is filled. 1995 is no leap year, so the day before March 1 is the 28th.
  EXPECT_EQ(Lines().size(), 27u);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Wednesday, the First");

  Start({1996, 1, 1}, calendar::Weekday::Monday);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Caption(), "December, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Sunday, the Thirty First");
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Caption(), "Janurary,1996");
}

TEST_F(CalWindowTest, MonthMoveThenDayKeyNeverNamesAMissingDay) {
  Start({1995, 1, 31}, calendar::Weekday::Tuesday);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);  // February has no 31st
  // The expected 27th shows that the month move brought the day down from 31 to 28 before this key
  // stepped back by one.
  Key(Qt::Key_PageUp);
  EXPECT_EQ(Caption(), "February, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Monday, the Twenty Seventh");
}

TEST_F(CalWindowTest, TodayReturnsFromAnotherMonth) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // Moves the year and then the month, to April 1996, so that Ctrl+T has to restore both as well
  // as select the day.
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  Key(Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(Caption(), "March, 1995");
  EXPECT_EQ(Text(id::cal::kDayHeading), "Wednesday, the Fifteenth");
  EXPECT_EQ(Lines().size(), 27u);
}

// The path holds full action texts, so a changed mnemonic or shortcut label fails the case as well
// as a wrong command.
struct MenuCase {
  const char* name;
  std::vector<std::string> path;
  const char* caption;
  const char* heading;
};

class CalWindowMenuTest : public CalWindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(CalWindowMenuTest, MenuItemRunsItsCommand) {
  const MenuCase& c = GetParam();
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  TriggerMenu(c.path);
  EXPECT_EQ(Caption(), c.caption);
  EXPECT_EQ(Text(id::cal::kDayHeading), c.heading);
}

// These cases start on the same day as the key cases and expect the same results, which ties each
// menu item to its key. Today starts on today already, so that case only shows that the day stays
// selected.
INSTANTIATE_TEST_SUITE_P(
    SelectMenu, CalWindowMenuTest,
    ::testing::Values(
        MenuCase{"PrevDay",
                 {"&Select", "&Day", "&Prev\tPgUp"},
                 "March, 1995",
                 "Tuesday, the Fourteenth"},
        MenuCase{"NextDay",
                 {"&Select", "&Day", "&Next\tPgDn"},
                 "March, 1995",
                 "Thursday, the Sixteenth"},
        MenuCase{
            "PrevMonth", {"&Select", "&Month", "&Prev\tShift+PgUp"}, "February, 1995", kPrompt},
        MenuCase{"NextMonth", {"&Select", "&Month", "&Next\tShift+PgDn"}, "April, 1995", kPrompt},
        MenuCase{"PrevYear", {"&Select", "&Year", "&Prev\tCtrl+PgUp"}, "March, 1994", kPrompt},
        MenuCase{"NextYear", {"&Select", "&Year", "&Next\tCtrl+PgDn"}, "March, 1996", kPrompt},
        MenuCase{
            "Today", {"&Select", "&Today\tCtrl+T"}, "March, 1995", "Wednesday, the Fifteenth"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalWindowTest, ClickOnEveryShownDaySelectsExactlyThatDay) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  // A copy, changed by hand below, so the expected heading comes from the cell number and not from
  // what the window selected.
  CalendarCursor march = state().calendar.cursor;
  for (int cell = 1; cell <= 37; ++cell) {
    const int day = DayOfCell(march, cell);
    const std::string before = Text(id::cal::kDayHeading);
    ClickAt(CellCentre(cell));
    // Day 0 marks a blank cell, and a click there must keep the previous heading: still the
    // Fifteenth for cells 1 to 3, and the Thirty First, clicked just before, for cells 35 to 37.
    if (day == 0) {
      EXPECT_EQ(Text(id::cal::kDayHeading), before) << "blank cell " << cell;
      continue;
    }
    march.day = static_cast<int16_t>(day);
    // Weekdays count from Sunday as 1. Cell 18 holds the 15th: 17 % 7 + 1 = 4, a Wednesday.
    march.weekday = static_cast<int16_t>((cell - 1) % 7 + 1);
    EXPECT_EQ(Text(id::cal::kDayHeading), DayHeading(march)) << "cell " << cell;
  }
}

TEST_F(CalWindowTest, ClicksBesideTheCellsChangeNothing) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  const std::string before = Text(id::cal::kDayHeading);
  const DialogRect first = CellRectUnits(4);  // the 1st
  // The second point lies half a unit past the right edge of the first day's cell, so it stays in
  // the gap only while the gap is wider than that.
  const QPoint misses[] = {
      {5, 40},                                                     // left of the grid
      {int((first.x + first.width + 0.5) * kPixelsPerUnitX), 40},  // between two columns
      {60, 10},                         // above the grid, over the heading
      {60, int(90 * kPixelsPerUnitY)},  // below the grid
  };
  for (const QPoint& p : misses) {
    ClickAt(p);
    EXPECT_EQ(Text(id::cal::kDayHeading), before) << p.x() << "," << p.y();
  }
}

// July 2000 begins on a Saturday: its 31st stands alone in the last row's
// Monday column, and the rest of that row is blank.
TEST_F(CalWindowTest, BlankCellsOfTheLastRowSelectNothing) {
  Start({2000, 7, 4}, calendar::Weekday::Tuesday);
  const DialogRect wide = CellRectUnits(37);
  // The same height at which CellCentre clicks cell 37, so the clicks in the loop differ from the
  // last one only in their column.
  const int y = int((wide.y + 5.5) * kPixelsPerUnitY);
  // Columns count from 0 for Sunday. Six blanks put the 31st in cell 37, column 36 % 7 = 1, so
  // columns 2 to 6 are the blank rest of the row; column 0 holds the 30th.
  for (int column = 2; column <= 6; ++column) {
    const int x = int((kGridLeft + kColumnStep * column + 5) * kPixelsPerUnitX);
    ClickAt({x, y});
    EXPECT_EQ(Text(id::cal::kDayHeading), "Tuesday, the Fourth") << "column " << column;
  }
  // Shows that the row does answer clicks at this height, so the misses above were not simply
  // aimed too low.
  ClickAt(CellCentre(37));
  EXPECT_EQ(Text(id::cal::kDayHeading), "Monday, the Thirty First");
}

TEST_F(CalWindowTest, MoonMarksArePaintedOnTheirDays) {
  // January 1995: new moon on the 30th (blue ring), full moon on the 16th (white ring).
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  QTest::qWait(20);
  QImage image = GrabClient();
  const QRect newMoonBox(38, 93, 16, 16);  // cell 30: column 1, row 4
  EXPECT_GT(CountColour(image, newMoonBox, qRgb(0, 0, 255)), 20);
  // Taking 5 pixels off each side leaves the middle 6 by 6 pixels, which must hold no blue: the
  // mark is a ring, not a disc.
  EXPECT_EQ(CountColour(image, newMoonBox.adjusted(5, 5, -5, -5), qRgb(0, 0, 255)), 0);
  const QRect fullMoonBox(38, 61, 16, 16);  // cell 16: column 1, row 2
  EXPECT_GT(CountColour(image, fullMoonBox, qRgb(255, 255, 255)), 20);
  // Equal counts for the whole image and the box mean that no other day carries a blue mark.
  EXPECT_EQ(CountColour(image, image.rect(), qRgb(0, 0, 255)),
            CountColour(image, newMoonBox, qRgb(0, 0, 255)));

  // February 1995 has no new moon: no blue at all.
  Key(Qt::Key_PageDown, Qt::ShiftModifier);
  QTest::qWait(20);
  image = GrabClient();
  EXPECT_EQ(CountColour(image, image.rect(), qRgb(0, 0, 255)), 0);
}

TEST_F(CalWindowTest, MarksSurviveARepaint) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  // repaint() paints at once and GrabClient renders the client area once more, so the marks have
  // to be drawn on each paint, not just the first.
  window().Client()->repaint();
  const QImage image = GrabClient();
  EXPECT_GT(CountColour(image, QRect(38, 93, 16, 16), qRgb(0, 0, 255)), 20);
}

TEST_F(CalWindowTest, AltF4ClosesTheWindow) {
  Start({1995, 3, 15}, calendar::Weekday::Wednesday);
  Key(Qt::Key_F4, Qt::AltModifier);
  // The window is hidden but still exists, since app_ has not been reset; that is why it can be
  // asked here.
  EXPECT_FALSE(window().isVisible());
}

TEST_F(CalWindowTest, RedrawTimerDrawsTheMarksAgain) {
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  // Empties the stored drawing first, so anything found in it afterwards was put there by the
  // timer. The month must have marks for this to work; January 1995 has both moons.
  window().SetDrawing({});
  window().SetTimer(id::timer::kRedraw, 1);
  // A loaded machine may run the timer late; it must run all the same.
  for (int waited = 0; waited < 5000 && window().Drawing().empty(); waited += 10) QTest::qWait(10);
  EXPECT_FALSE(window().Drawing().empty());
}
