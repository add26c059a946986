#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_cursor.h"
#include "notes/notes_store.h"
#include "notes/occurrences.h"

// File, Print: the shown month on one page, computed here as plain data (what
// text goes where, cut to fit) and painted by the window layer.
namespace notes {

// Lengths are in points (1/72 inch), from the top left of the printable area.
struct PageBox {
  double x = 0, y = 0, width = 0, height = 0;
};

enum class PageFont { Caption, Heading, DayNumber, Note };
inline constexpr int kPageFonts = 4;

struct PageText {
  PageFont font = PageFont::Note;
  PageBox box;       // one line, never past the box's right edge
  std::string text;  // UTF-8, cut with "…" where it would not fit
  bool centred = false;  // centred in box (day numbers, inside their moon marks); else from its left edge
};

// A moon mark as the window draws it: the arc of the ellipse inscribed in
// box, counterclockwise from the ray through start to the ray through end
// (the whole ellipse when they coincide).
struct PageArc {
  PageBox box;
  double startX = 0, startY = 0, endX = 0, endY = 0;
  bool blue = false;  // new moon; the other phases are drawn in white
};

struct MonthPage {
  PageBox grid;                 // the frame of the day cells
  std::vector<PageBox> cells;   // one per day of the month, in day order
  std::vector<PageText> texts;  // caption, weekday headings, day numbers, then notes in day and time order
  std::vector<PageArc> marks;
  // The notes did not all fit their cells: they stand in a list beside the grid.
  bool notesInList = false;
  // Notes the page has no room for even in the list (told on its last line).
  int notesLeftOut = 0;
};

// How the painter's fonts measure: the width of a text and the height of a line.
struct PageFonts {
  std::function<double(PageFont font, std::string_view utf8)> width;
  double lineHeight[kPageFonts] = {};
};

// The page of the cursor's month on a printable area of width x height points:
// the caption on top, the weekday headings, a week a row, each day's number
// with its moon mark as on screen, and its notes in time order below it: its
// all-day notes first, then its own notes and its repeats (occurrences, of the
// cursor's month, as OccurrencesIn gives them) by time, as the schedule lists
// them. When
// some day's notes do not fit its cell, the grid narrows and every note
// stands in a list beside it instead, the day before each. A text too wide
// for its place is cut at a whole character and ends in "…"; nothing overlaps.
MonthPage LayoutMonthPage(const calendar::CalendarCursor& cursor, const NotesStore& store,
                          double width, double height, const PageFonts& fonts,
                          const std::vector<Occurrence>& occurrences = {});

// text cut at a whole character so that with "…" it measures at most room
// (text itself when it fits; "…" alone, or nothing, when hardly anything does).
std::string FitText(std::string_view text, double room, PageFont font, const PageFonts& fonts);

// The notes of day [1, 31] with a note part and the occurrences of that day
// (of the store's month), all-day ones first, then in time order, as the
// schedule shows them.
std::vector<std::string> NotesOfDay(const NotesStore& store, int day,
                                    const std::vector<Occurrence>& occurrences = {});

}  // namespace notes
