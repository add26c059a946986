/*
 * Turns a month and its notes into positioned texts, cells and arcs, with y running down the page.
 * LayoutMonthPage first gives the grid the full width and tries to put the notes under their day
 * numbers; if one day has too many, it starts a new page with the grid on the left half and the
 * notes in a list to its right. Both ways take a day's notes from NotesOfDay and cut them with
 * FitText, so a note takes one line whatever its length.
 */
#include "notes/month_page.h"

#include <algorithm>
#include <cmath>

#include "calendar/cell_geometry.h"
#include "calendar/date_words.h"
#include "calendar/weekday.h"
#include "calendar/month_layout.h"
#include "calendar/moon_marks.h"
#include "notes/day_rows.h"
#include "notes/note_text.h"
#include "storage/perceived_characters.h"
#include "units/dialog_units.h"

namespace notes {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr double kPad = 3;           // points between a cell's edge and its texts
constexpr double kListGap = 14;      // between the grid and the list beside it
constexpr double kListColumn = 170;  // the narrowest column of the list
constexpr double kListGrid = 0.5;    // the share of the width the grid keeps beside a list

double LineOf(const PageFonts& fonts, PageFont font) {
  return fonts.lineHeight[static_cast<int>(font)];
}

// The screen cell's rectangle in pixels of the calendar window: the marks'
// geometry is given in those.
PageBox ScreenCell(int cell) {
  const calendar::DialogRect units = calendar::CellRectUnits(cell);
  const double left = units::PixelX(units.x);
  const double top = units::PixelY(units.y);
  return {left, top, units::PixelX(units.x + 10) - left, units::PixelY(units.y + 11) - top};
}

// The arc of the mark day's cell would show on screen, carried from that
// cell's pixels into number, the box of the day's number on the page.
std::vector<PageArc> MarksOfDay(const calendar::CalendarCursor& cursor, int day,
                                const PageBox& number) {
  const int cell = calendar::CellOfDay(cursor, day);
  calendar::MoonMarks marks;
  calendar::ClearMoonMarks(marks);
  calendar::AddMoonMark(marks, calendar::Date{cursor.year, cursor.month, day}, cell);
  calendar::MoonArc arcs[5];
  const int count = calendar::MoonMarkArcs(marks, arcs);
  const PageBox screen = ScreenCell(cell);
  // One scale serves both axes, which keeps a round mark round; it works because AddGrid gives
  // number the screen cell's proportions. With a screen cell 20 pixels high and a box 15 points
  // high the scale is 0.75, and a pixel 8 right of the cell's left edge lands 6 points right of
  // the box's.
  const double scale = number.height / screen.height;
  const auto x = [&](int pixel) { return number.x + (pixel - screen.x) * scale; };
  const auto y = [&](int pixel) { return number.y + (pixel - screen.y) * scale; };
  std::vector<PageArc> out;
  for (int i = 0; i < count; ++i) {
    const calendar::MoonArc& a = arcs[i];
    out.push_back({{x(a.left), y(a.top), (a.right - a.left) * scale, (a.bottom - a.top) * scale},
                   x(a.startX), y(a.startY), x(a.endX), y(a.endY), a.blue});
  }
  return out;
}

// Sizes shared by the cells of one grid. Notes must be placed with the same Grid that AddGrid was
// given, or they would not line up with the numbers.
struct Grid {
  PageBox frame;
  int rows = 0;
  double headingHeight = 0;
  double cellWidth = 0;
  double cellHeight = 0;
  double numberHeight = 0;
  int noteLines = 0;  // note lines a cell holds below its number
};

Grid GridIn(const calendar::CalendarCursor& cursor, const PageBox& area, const PageFonts& fonts) {
  Grid grid;
  grid.frame = area;
  // Rounds up to whole weeks, counting the empty cells before the 1st: offset 3 with 31 days gives
  // (34 + 6) / 7 = 5 rows, offset 6 gives (37 + 6) / 7 = 6.
  grid.rows = (cursor.firstCellOffset + cursor.daysInMonth + 6) / 7;
  grid.headingHeight = LineOf(fonts, PageFont::Heading) * 1.4;
  grid.cellWidth = area.width / 7;
  grid.cellHeight = (area.height - grid.headingHeight) / grid.rows;
  // The number's box keeps the screen cell's shape, so its mark keeps its place.
  const PageBox screen = ScreenCell(1);
  grid.numberHeight = std::min(LineOf(fonts, PageFont::DayNumber) * 1.5, grid.cellHeight - kPad);
  // AddGrid derives the box's width from this height, so the height is also held to what keeps
  // that width inside the cell's side margins.
  grid.numberHeight = std::min(grid.numberHeight,
                               (grid.cellWidth - 2 * kPad) * screen.height / screen.width);
  // One margin lies above the number and one between it and the notes: a cell 90 high with a
  // number box of 18 leaves 66, which is 6 lines of 10.
  const double noteRoom = grid.cellHeight - kPad - grid.numberHeight - kPad;
  const double line = LineOf(fonts, PageFont::Note);
  // Without a line height or room the count is 0, which also avoids dividing by zero; a single
  // note then sends the page to the list.
  grid.noteLines = line > 0 && noteRoom > 0 ? static_cast<int>(std::floor(noteRoom / line)) : 0;
  return grid;
}

// Day 10 with offset 3 has index 12: column 5 of the second row, counting columns from 0.
PageBox CellOf(const calendar::CalendarCursor& cursor, const Grid& grid, int day) {
  const int index = cursor.firstCellOffset + day - 1;
  return {grid.frame.x + (index % 7) * grid.cellWidth,
          grid.frame.y + grid.headingHeight + (index / 7) * grid.cellHeight, grid.cellWidth,
          grid.cellHeight};
}

void AddGrid(MonthPage& page, const calendar::CalendarCursor& cursor, const Grid& grid,
             const PageFonts& fonts) {
  page.grid = grid.frame;
  // Whole names where every column is wide enough, else the window's two letters.
  const double room = grid.cellWidth - 2 * kPad;
  bool whole = true;
  for (const char* name : calendar::kWeekdayNames) {
    whole = whole && fonts.width(PageFont::Heading, name) <= room;
  }
  for (int column = 0; column < 7; ++column) {
    const PageBox box{grid.frame.x + column * grid.cellWidth + kPad, grid.frame.y, room,
                      grid.headingHeight};
    const std::string full = calendar::WeekdayName(calendar::WeekdayOfColumn(column));
    const std::string name = whole ? full : full.substr(0, 2);
    page.texts.push_back({PageFont::Heading, box, FitText(name, box.width, PageFont::Heading, fonts)});
  }
  const PageBox screen = ScreenCell(1);
  for (int day = 1; day <= cursor.daysInMonth; ++day) {
    const PageBox cell = CellOf(cursor, grid, day);
    page.cells.push_back(cell);
    const PageBox number{cell.x + kPad, cell.y + kPad,
                         grid.numberHeight * screen.width / screen.height, grid.numberHeight};
    page.texts.push_back({PageFont::DayNumber, number, std::to_string(day), true});
    for (const PageArc& arc : MarksOfDay(cursor, day, number)) page.marks.push_back(arc);
  }
}

// Every note in its day's cell, when each day's notes fit; false otherwise.
bool NotesInCells(MonthPage& page, const calendar::CalendarCursor& cursor, const Grid& grid,
                  const NotesStore& store, const std::vector<Occurrence>& occurrences,
                  const PageFonts& fonts) {
  // The days are checked before a text is added, so a failed try adds nothing here. Counting is
  // enough, since FitText holds a note to one line.
  for (int day = 1; day <= cursor.daysInMonth; ++day) {
    if (static_cast<int>(NotesOfDay(store, day, occurrences).size()) > grid.noteLines) return false;
  }
  const double line = LineOf(fonts, PageFont::Note);
  for (int day = 1; day <= cursor.daysInMonth; ++day) {
    const PageBox cell = CellOf(cursor, grid, day);
    double y = cell.y + kPad + grid.numberHeight + kPad;
    for (const std::string& note : NotesOfDay(store, day, occurrences)) {
      const PageBox box{cell.x + kPad, y, cell.width - 2 * kPad, line};
      page.texts.push_back({PageFont::Note, box, FitText(note, box.width, PageFont::Note, fonts)});
      y += line;
    }
  }
  return true;
}

// Every note in a list in area, in columns, each day's notes after a line
// naming the day; what does not fit is counted on the last line.
void NotesInList(MonthPage& page, const calendar::CalendarCursor& cursor, const PageBox& area,
                 const NotesStore& store, const std::vector<Occurrence>& occurrences,
                 const PageFonts& fonts) {
  struct Line {
    PageFont font;
    std::string text;
    bool note;
  };
  std::vector<Line> lines;
  for (int day = 1; day <= cursor.daysInMonth; ++day) {
    const std::vector<std::string> notes = NotesOfDay(store, day, occurrences);
    if (notes.empty()) continue;
    const calendar::Weekday weekday = calendar::WeekdayOfDay(cursor.firstCellOffset, day);
    lines.push_back({PageFont::Heading, std::to_string(day) + " " + calendar::WeekdayName(weekday),
                     false});
    for (const std::string& note : notes) lines.push_back({PageFont::Note, note, true});
  }
  // As many columns as fit at 170 points or more, then widened to share the area: 356 points give
  // 2 columns of 178. An area narrower than 170 still gets one.
  const int columns = std::max(1, static_cast<int>(area.width / kListColumn));
  const double columnWidth = area.width / columns;
  int column = 0;
  double y = area.y;
  const double last = LineOf(fonts, PageFont::Note);
  std::size_t next = 0;
  for (; next < lines.size(); ++next) {
    const double height = LineOf(fonts, lines[next].font);
    // Room is kept below the last line of the last column for the count.
    const double bottom = column == columns - 1 ? area.y + area.height - last : area.y + area.height;
    // A line that would pass the bottom opens the next column. When there is none, next stays at
    // the first unplaced line, where the count below begins.
    if (y + height > bottom) {
      if (++column == columns) break;
      y = area.y;
    }
    const double indent = lines[next].note ? 8 : 0;
    const PageBox box{area.x + column * columnWidth + indent, y, columnWidth - kPad - indent,
                      height};
    page.texts.push_back(
        {lines[next].font, box, FitText(lines[next].text, box.width, lines[next].font, fonts)});
    y += height;
  }
  // Headings are not counted. A heading is pushed only with a note after it, so whenever lines are
  // left over the count is at least 1 and the closing line appears.
  for (std::size_t i = next; i < lines.size(); ++i) page.notesLeftOut += lines[i].note ? 1 : 0;
  if (page.notesLeftOut > 0) {
    const PageBox box{area.x + (columns - 1) * columnWidth, area.y + area.height - last,
                      columnWidth - kPad, last};
    const std::string more = "and " + std::to_string(page.notesLeftOut) + " more notes";
    page.texts.push_back({PageFont::Note, box, FitText(more, box.width, PageFont::Note, fonts)});
  }
}

}  // namespace

// Cuts are tried from one character fewer down to none, so the first that fits is the longest: a
// text of 3 characters is tried at 2, 1 and 0, the last being the ellipsis alone.
std::string FitText(std::string_view text, double room, PageFont font, const PageFonts& fonts) {
  if (fonts.width(font, text) <= room) return std::string(text);
  for (std::size_t characters = storage::CountCharacters(text); characters-- > 0;) {
    // Blanks before the cut go, so "Lunch at noon" cut to 6 characters reads "Lunch…".
    std::string_view kept = text.substr(0, storage::CharacterCutPoint(text, characters, text.size()));
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    std::string cut = std::string(kept) + kEllipsis;
    if (fonts.width(font, cut) <= room) return cut;
  }
  return {};
}

std::vector<std::string> NotesOfDay(const NotesStore& store, int day,
                                    const std::vector<Occurrence>& occurrences) {
  std::vector<std::string> notes;
  if (day < 1 || day > kSlotDays) return notes;
  std::vector<Occurrence> onDay;
  for (const Occurrence& occurrence : occurrences) {
    // Month and year are not looked at: an occurrence from another month would appear under the
    // same day number.
    if (occurrence.date.day == day) onDay.push_back(occurrence);
  }
  // As the schedule lists the day, without its bare time lines.
  ScheduleSettings notesOnly;
  notesOnly.minuteStep = 0;
  for (const DayRow& row : DayRows(store, day, notesOnly, onDay)) {
    // A repeat is listed as it is; the store's own row needs words after its time. "9:00 AM" has
    // its M at position 6 and a length of 7, not more than 8, so it is passed over.
    if (row.occurrence || HasNotePart(SavedText(row.text))) notes.push_back(row.text);
  }
  return notes;
}

MonthPage LayoutMonthPage(const calendar::CalendarCursor& cursor, const NotesStore& store,
                          double width, double height, const PageFonts& fonts,
                          const std::vector<Occurrence>& occurrences) {
  const double captionHeight = LineOf(fonts, PageFont::Caption) * 1.5;
  const PageText caption{PageFont::Caption, {0, 0, width, captionHeight},
                         FitText(calendar::PrintedMonthTitle(cursor.ShownMonth()), width, PageFont::Caption, fonts),
                         true};
  MonthPage page;
  page.texts.push_back(caption);
  const Grid whole = GridIn(cursor, {0, captionHeight, width, height - captionHeight}, fonts);
  AddGrid(page, cursor, whole, fonts);
  if (NotesInCells(page, cursor, whole, store, occurrences, fonts)) return page;

  // The grid narrows to the left; the notes stand in a list to its right.
  page = MonthPage{};
  // The first try's headings, numbers and marks went with the old page, so the caption is put in
  // again before the narrower grid.
  page.texts.push_back(caption);
  page.notesInList = true;
  const PageBox left{0, captionHeight, width * kListGrid, height - captionHeight};
  AddGrid(page, cursor, GridIn(cursor, left, fonts), fonts);
  // On a page 740 wide the grid keeps 370, and the list starts at 384 with 356 left to it.
  const PageBox right{left.width + kListGap, captionHeight, width - left.width - kListGap,
                      height - captionHeight};
  NotesInList(page, cursor, right, store, occurrences, fonts);
  return page;
}

}  // namespace notes
