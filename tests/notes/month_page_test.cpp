// The printed month's layout: what text goes where, cut to fit, never
// overlapping, on A4 and Letter.
#include "notes/month_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "calendar/calendar_moves.h"
#include "calendar/date.h"
#include "calendar/moon_phases.h"
#include "notes/event_lines.h"
#include "notes/note_text.h"
#include "storage/perceived_characters.h"

namespace {

using namespace notes;

// A fixed-pitch face: every character as wide as its font says.
PageFonts FixedFonts() {
  // Widths come from the character count alone, so a test can work out by hand where a text is
  // cut. The line heights are fixed too, and layout results don't depend on fonts installed on the
  // machine.
  PageFonts fonts;
  fonts.width = [](PageFont font, std::string_view text) {
    // The font's enum value indexes this table, so its order must follow PageFont; Note has the
    // pitch 4.5. Counting characters rather than bytes makes the three-byte ellipsis as wide as
    // one letter.
    constexpr double kPitch[kPageFonts] = {12, 7, 7, 4.5};
    return kPitch[static_cast<int>(font)] * static_cast<double>(storage::CountCharacters(text));
  };
  fonts.lineHeight[0] = 24;
  fonts.lineHeight[1] = 12;
  fonts.lineHeight[2] = 13;
  fonts.lineHeight[3] = 10;
  return fonts;
}

// Builds the cursor from the first of the month, with the weekday computed from that date so that
// the two can't disagree.
calendar::CalendarCursor MonthOf(int year, int month) {
  calendar::LocalClock clock;
  clock.date = {year, month, 1};
  clock.weekday = calendar::WeekdayOf(clock.date);
  return calendar::CursorFromClock(clock);
}

// The comparisons are strict, so boxes that only share an edge don't overlap: one ending at y 20
// and another starting at y 20 pass.
bool Overlap(const PageBox& a, const PageBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

// The small tolerance absorbs rounding from positions such as a seventh of the grid's width;
// without it a box flush with its cell's edge could fail.
bool Within(const PageBox& inner, const PageBox& outer) {
  constexpr double kEps = 1e-6;
  return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps &&
         inner.x + inner.width <= outer.x + outer.width + kEps &&
         inner.y + inner.height <= outer.y + outer.height + kEps;
}

// Keeps the page's own order, which the tests compare directly. The closing "and N more notes"
// line is set in the Note font too, so it is included here.
std::vector<std::string> NoteTexts(const MonthPage& page) {
  std::vector<std::string> notes;
  for (const PageText& text : page.texts) {
    if (text.font == PageFont::Note) notes.push_back(text.text);
  }
  return notes;
}

// One sheet size for the parameterized tests; the name also ends up in the test's name.
struct Paper {
  const char* name;
  double width, height;  // the printable area, landscape, half-inch margins
};

// Each TEST_P below runs once per Paper, on a fresh fixture with its own emptied store.
class MonthPageTest : public testing::TestWithParam<Paper> {
 protected:
  void SetUp() override { EmptyNotes(*store_); }

  // Writes straight into the slot table without reading the time in the text, so the caller must
  // pass an hour and slot that match it: 9:30 is hour 9, slot 6, at five minutes a slot. Days
  // count from 1, the table from 0. A failed assertion here leaves only this helper, not the test
  // that called it.
  void Note(int day, int hour, int slot, const std::string& text) {
    const int index = NewNoteText(*store_);
    ASSERT_GE(index, 0);
    store_->slotTable.slot[day - 1][hour][slot] = static_cast<int16_t>(index);
    SetStoredText(store_->texts, index, text);
  }

  // Passes no occurrences, so the page shows just what the store holds.
  MonthPage Layout(int year, int month) {
    return LayoutMonthPage(MonthOf(year, month), *store_, GetParam().width, GetParam().height,
                           FixedFonts());
  }

  // Whatever the page holds: every text fits its box, lies on the page and
  // overlaps no other; every cell is on the page.
  void ExpectTidy(const MonthPage& page) {
    const PageBox paper{0, 0, GetParam().width, GetParam().height};
    const PageFonts fonts = FixedFonts();
    for (std::size_t i = 0; i < page.texts.size(); ++i) {
      const PageText& text = page.texts[i];
      EXPECT_TRUE(Within(text.box, paper)) << text.text;
      // Measures the text as laid out, after any cut, with the same widths the layout was given.
      EXPECT_LE(fonts.width(text.font, text.text), text.box.width + 1e-6) << text.text;
      // Starting at i + 1 compares each pair once and never a text with itself.
      for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
        EXPECT_FALSE(Overlap(text.box, page.texts[j].box)) << text.text << " / " << page.texts[j].text;
      }
    }
    for (const PageBox& cell : page.cells) EXPECT_TRUE(Within(cell, paper));
  }

  std::unique_ptr<NotesStore> store_ = std::make_unique<NotesStore>();
};

// The page is not the window: its caption spells January and has a blank.
TEST_P(MonthPageTest, CaptionIsThePrintedTitleNotTheWindowsCaption) {
  const MonthPage page = Layout(2026, 1);
  ASSERT_FALSE(page.texts.empty());
  // The caption is expected to be the first text on the page; the assertion before it keeps the
  // index valid on an empty page.
  EXPECT_EQ(page.texts[0].font, PageFont::Caption);
  EXPECT_EQ(page.texts[0].text, "January 2026");
}

TEST_P(MonthPageTest, HasTheCaptionAndADayNumberInEachCell) {
  const MonthPage page = Layout(2026, 12);
  ASSERT_FALSE(page.texts.empty());
  EXPECT_EQ(page.texts[0].font, PageFont::Caption);
  EXPECT_EQ(page.texts[0].text, "December 2026");
  // Must stop the test on a wrong count, because the loop below indexes the cells by day number.
  ASSERT_EQ(page.cells.size(), 31u);
  int numbers = 0;
  for (const PageText& text : page.texts) {
    if (text.font != PageFont::DayNumber) continue;
    ++numbers;
    // Cells are indexed by day and not by grid position: the number 17 must lie in cells[16],
    // whatever weekday the month starts on.
    EXPECT_TRUE(Within(text.box, page.cells[std::stoi(text.text) - 1])) << text.text;
  }
  EXPECT_EQ(numbers, 31);
  // 1 December 2026 is a Tuesday: the third column.
  EXPECT_NEAR(page.cells[0].x, page.grid.x + 2 * page.grid.width / 7, 1e-6);
  ExpectTidy(page);
}

TEST_P(MonthPageTest, NotesStandInTheirCellsInTimeOrder) {
  // Filed out of time order on purpose. Days come before hours in the result, so lunch on the 3rd
  // precedes the swim on the 17th.
  Note(17, 14, 0, "2:00 PM Tea");
  Note(17, 9, 6, "9:30 AM Dentist");
  Note(17, 8, 0, "8:00 AM Swim");
  Note(3, 12, 0, "12:00 PM Lunch");
  const MonthPage page = Layout(2026, 12);
  EXPECT_FALSE(page.notesInList);
  EXPECT_EQ(NoteTexts(page), (std::vector<std::string>{"12:00 PM Lunch", "8:00 AM Swim",
                                                       "9:30 AM Dentist", "2:00 PM Tea"}));
  double y = 0;
  for (const PageText& text : page.texts) {
    // Lunch belongs to the 3rd, so it is left out of the check that each line on the 17th stands
    // lower than the one before.
    if (text.font != PageFont::Note || text.text == "12:00 PM Lunch") continue;
    EXPECT_TRUE(Within(text.box, page.cells[16])) << text.text;
    EXPECT_GT(text.box.y, y);
    y = text.box.y;
  }
  ExpectTidy(page);
}

// Repeats and all-day notes stand with the day's own notes, as the schedule
// lists them: all-day ones first, then all by time; both of one time stay.
TEST_P(MonthPageTest, RepeatsAndAllDayNotesStandWithTheDaysNotes) {
  Note(17, 9, 0, "9:00 AM Dentist");
  Note(17, 14, 0, "2:00 PM Tea");
  Occurrence holiday;
  holiday.date = {2026, 12, 17};
  holiday.allDay = true;
  holiday.text = "Holiday";
  Occurrence standup;
  standup.date = {2026, 12, 17};
  standup.hour = 9;
  standup.text = "Standup";
  standup.repeat = RepeatChoice::EveryWeek;
  // The same occurrence a week later, to show that an occurrence is placed by its date: it must
  // come last and is not looked for in the cell of the 17th.
  Occurrence elsewhere = standup;
  elsewhere.date = {2026, 12, 24};
  const std::vector<Occurrence> month{holiday, standup, elsewhere};
  const MonthPage page = LayoutMonthPage(MonthOf(2026, 12), *store_, GetParam().width,
                                         GetParam().height, FixedFonts(), month);
  // At 9:00 the stored note is expected before the occurrence. Whole lines are compared, so this
  // also requires that none of them is cut.
  EXPECT_EQ(NoteTexts(page),
            (std::vector<std::string>{OccurrenceLine(holiday), "9:00 AM Dentist",
                                      OccurrenceLine(standup), "2:00 PM Tea",
                                      OccurrenceLine(elsewhere)}));
  for (const PageText& text : page.texts) {
    if (text.font != PageFont::Note || text.text == OccurrenceLine(elsewhere)) continue;
    EXPECT_TRUE(Within(text.box, page.cells[16])) << text.text;
  }
  ExpectTidy(page);
}

TEST_P(MonthPageTest, ALongNoteIsCutWithAnEllipsis) {
  // 42 characters at 4.5 points need 189 points, while a seventh of the A4 width, 769.9 points, is
  // about 110, so the line can't fit its cell.
  const std::string text = "10:00 AM Meeting with the whole board of t";
  Note(9, 10, 0, text);
  const MonthPage page = Layout(2026, 12);
  const std::vector<std::string> notes = NoteTexts(page);
  ASSERT_EQ(notes.size(), 1u);
  // Compared with what the store holds rather than with the typed text, since the store may itself
  // shorten a text.
  const std::string kept(SavedText(StoredText(store_->texts, 0)));
  // Guards the subtraction below and requires something besides the three bytes of the ellipsis.
  ASSERT_GT(notes[0].size(), 3u);
  EXPECT_EQ(notes[0].substr(notes[0].size() - 3), "\xE2\x80\xA6");
  // Searching backwards from position 0 can match only at the start, so this tests that the shown
  // part is a prefix of the stored note.
  EXPECT_EQ(kept.rfind(notes[0].substr(0, notes[0].size() - 3), 0), 0u) << notes[0];
  ExpectTidy(page);
}

TEST_P(MonthPageTest, ADayTooFullForItsCellSendsEveryNoteToAListBeside) {
  // Twelve lines at a line height of 10 need 120 points. December 2026 spans five weeks, so even
  // the full 540 points of Letter leave at most 108 for a row. Slots 0 and 1 need the extra zero,
  // giving 9:00 and 9:05.
  for (int slot = 0; slot < 12; ++slot) {
    Note(17, 9, slot, std::to_string(9) + ":" + (slot < 2 ? "0" : "") + std::to_string(slot * 5) +
                          " AM Call " + std::to_string(slot + 1));
  }
  // This day would fit its cell, yet its note must move to the list with the others: 13 in all,
  // with the 2nd ahead of the 17th.
  Note(2, 8, 0, "8:00 AM Swim");
  const MonthPage page = Layout(2026, 12);
  EXPECT_TRUE(page.notesInList);
  EXPECT_EQ(page.notesLeftOut, 0);
  const std::vector<std::string> notes = NoteTexts(page);
  ASSERT_EQ(notes.size(), 13u);
  EXPECT_EQ(notes[0], "8:00 AM Swim");
  EXPECT_EQ(notes[1], "9:00 AM Call 1");
  EXPECT_EQ(notes[12], "9:55 AM Call 12");
  // The list stands beside the grid, never over it.
  for (const PageText& text : page.texts) {
    if (text.font == PageFont::Note) {
      EXPECT_GE(text.box.x, page.grid.x + page.grid.width);
    }
  }
  ExpectTidy(page);
}

// A note on the last day of a month is printed, in its cell or in the list.
TEST_P(MonthPageTest, TheLastDayOfEachLengthOfMonthIsPrinted) {
  // Months of 30, 31, 28 and 29 days, so that a day bound that is off by one shows up for each
  // length.
  const calendar::Date lastDays[] = {{2026, 11, 30}, {2026, 12, 31}, {2027, 2, 28}, {2028, 2, 29}};
  for (const bool crowded : {false, true}) {
    for (const calendar::Date& last : lastDays) {
      SCOPED_TRACE(calendar::IsoText(last) + (crowded ? " in the list" : " in its cell"));
      EmptyNotes(*store_);
      Note(last.day, 9, 0, "9:00 AM Last");
      // Runs only in the crowded round, where twelve notes on the 17th push the month into the
      // list.
      for (int slot = 0; crowded && slot < 12; ++slot) Note(17, 8, slot, "8:00 AM Call");
      const MonthPage page = Layout(last.year, last.month);
      ASSERT_EQ(page.notesInList, crowded);
      const std::vector<std::string> notes = NoteTexts(page);
      const auto shown = std::find(notes.begin(), notes.end(), "9:00 AM Last");
      ASSERT_NE(shown, notes.end());
      // In the list the note has no cell to lie in; being found among the texts is enough.
      if (crowded) continue;
      for (const PageText& text : page.texts) {
        if (text.text == "9:00 AM Last") {
          EXPECT_TRUE(Within(text.box, page.cells[last.day - 1]));
        }
      }
    }
  }
}

TEST_P(MonthPageTest, AMonthFullerThanThePageCountsWhatItLeavesOut) {
  int notes = 0;
  for (int day = 1; day <= 31; ++day) {
    for (int hour = 8; hour < 18; ++hour) {
      // Hours 8 to 17 on a twelve-hour clock: 12 stays "12:00 PM" and 13 becomes "1:00 PM". Ten a
      // day for 31 days makes 310 notes.
      Note(day, hour, 0, std::to_string(hour > 12 ? hour - 12 : hour) +
                             (hour < 12 ? ":00 AM Work" : ":00 PM Work"));
      ++notes;
    }
  }
  const MonthPage page = Layout(2026, 12);
  EXPECT_TRUE(page.notesInList);
  EXPECT_GT(page.notesLeftOut, 0);
  const std::vector<std::string> shown = NoteTexts(page);
  // Every note shown once, and the last line counts the rest.
  EXPECT_EQ(shown.back(), "and " + std::to_string(page.notesLeftOut) + " more notes");
  // One is taken off for the counting line itself; notes shown and notes left out must add up to
  // the 310 filed.
  EXPECT_EQ(static_cast<int>(shown.size()) - 1 + page.notesLeftOut, notes);
  ExpectTidy(page);
}

TEST_P(MonthPageTest, TheMoonMarksStandOnTheirDaysNumbers) {
  const MonthPage page = Layout(2026, 12);
  // Collected in day order, which is also the order expected of the marks, so the two lists can be
  // compared index by index.
  std::vector<int> phased;
  for (int day = 1; day <= 31; ++day) {
    if (calendar::PhaseOfDay({2026, 12, day}) != 0) phased.push_back(day);
  }
  ASSERT_EQ(page.marks.size(), phased.size());
  // Without a single marked day the loop below would pass without checking anything.
  ASSERT_FALSE(phased.empty());
  for (std::size_t i = 0; i < phased.size(); ++i) {
    const int day = phased[i];
    const PageArc& mark = page.marks[i];
    EXPECT_EQ(mark.blue, calendar::PhaseOfDay({2026, 12, day}) == 1) << day;
    EXPECT_TRUE(Within(mark.box, page.cells[day - 1])) << day;
  }
}

// The 72 points taken off are two half-inch margins: A4 leaves 769.9 by 523.3, Letter 720 by 540.
// GoogleTest accepts only letters, digits and underscores in the generated names.
INSTANTIATE_TEST_SUITE_P(Papers, MonthPageTest,
                         testing::Values(Paper{"A4", 841.9 - 72, 595.3 - 72},
                                         Paper{"Letter", 792 - 72, 612 - 72}),
                         [](const testing::TestParamInfo<Paper>& info) { return info.param.name; });

TEST(FitText, CutsAtAWholeCharacter) {
  const PageFonts fonts = FixedFonts();
  // 4.5 points a character: room for 4, so 3 and the ellipsis.
  EXPECT_EQ(FitText("Dentist", 18, PageFont::Note, fonts), "Den\xE2\x80\xA6");
  // Seven characters take 31.5 points, so the text fits and comes back unchanged.
  EXPECT_EQ(FitText("Dentist", 100, PageFont::Note, fonts), "Dentist");
  // Three characters of three bytes each need 13.5 points. Ten points hold two, so one character
  // and the ellipsis remain, with no character split between its bytes.
  EXPECT_EQ(FitText("\xE6\x9D\xB1\xE4\xBA\xAC\xE4\xBA\xAC", 10, PageFont::Note, fonts),
            "\xE6\x9D\xB1\xE2\x80\xA6");
  // No blank before the ellipsis.
  EXPECT_EQ(FitText("ab cdef", 18, PageFont::Note, fonts), "ab\xE2\x80\xA6");
  // Two points can't hold even the ellipsis, so nothing is shown.
  EXPECT_EQ(FitText("Dentist", 2, PageFont::Note, fonts), "");
}

}  // namespace
