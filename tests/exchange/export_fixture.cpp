// Writes a fixture data directory into DIR/VESPRDAT, exports it to DIR/out.ics
// and prints what the file must hold, one component a line:
// "VEVENT|20261217T093000|Dentist" or "VJOURNAL|20261217|text with \n for line ends".
// check_with_python_icalendar.py reads the file with another parser and compares.
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/export_calendar.h"
#include "tests/support/test_files.h"

namespace {

struct Note {
  const char* month;   // the month file
  const char* record;  // day, time, note
  const char* expected;
};

constexpr Note kNotes[] = {
    {"MN20261.MDB", "010:00 AM New year", "VEVENT|20260101T000000|New year"},
    {"MN20261.MDB", "019:32 AM Odd minute, comma", "VEVENT|20260101T093200|Odd minute, comma"},
    {"MN20261.MDB", "3111:55 PM Semi; colon \\ slash", "VEVENT|20260131T235500|Semi; colon \\ slash"},
    {"MN202612.MDB", "1712:00 PM Exactly twenty-four char", "VEVENT|20261217T120000|Exactly twenty-four char"},
};

struct Day {
  const char* file;
  const char* text;
  const char* expected;
};

constexpr Day kDays[] = {
    {"20260101.DIA", "First line\r\nSecond, with a comma", "VJOURNAL|20260101|First line\\nSecond, with a comma"},
    {"20261217.DIA",
     "A long day whose text runs well beyond the seventy-five octets of one line, so it is folded",
     "VJOURNAL|20261217|A long day whose text runs well beyond the seventy-five octets of one line, so it is folded"},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: export_fixture DIR\n", stderr);
    return 2;
  }
  const std::string data = std::string(argv[1]) + "/VESPRDAT";
  std::string january;
  std::string december;
  for (const Note& note : kNotes) {
    (std::string(note.month) == "MN20261.MDB" ? january : december) += std::string(note.record) + "\n";
  }
  WriteFile(data + "/MN20261.MDB", january);
  WriteFile(data + "/MN202612.MDB", december);
  for (const Day& day : kDays) WriteFile(data + "/" + day.file, day.text);

  const std::string out = std::string(argv[1]) + "/out.ics";
  const exchange::ExportResult result = exchange::ExportCalendar(data, {}, out);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  // In the order of the export: each month's notes, then its days.
  std::printf("%s\n%s\n%s\n%s\n%s\n%s\n", kNotes[0].expected, kNotes[1].expected,
              kNotes[2].expected, kDays[0].expected, kNotes[3].expected, kDays[1].expected);
  return 0;
}
