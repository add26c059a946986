// Writes a fixture data directory into DIR/VESPRDAT, exports it to DIR/out.ics
// and prints what the file must hold, one component a line in the order of
// the export, each field as another parser reads it (see
// check_with_python_icalendar.py): "VEVENT|uid=...|start=20261217T093000|...".
// The script reads the file with python3-icalendar and compares.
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
    {"MN20261.MDB", "010:00 AM New year",
     "VEVENT|uid=20260101T000000-note@vespria|start=20260101T000000|duration=PT20M|summary=New year"},
    {"MN20261.MDB", "019:32 AM Odd minute, comma",
     "VEVENT|uid=20260101T093200-note@vespria|start=20260101T093200|duration=PT20M|"
     "summary=Odd minute, comma"},
    {"MN20261.MDB", "3111:55 PM Semi; colon \\ slash",
     "VEVENT|uid=20260131T235500-note@vespria|start=20260131T235500|duration=PT20M|"
     "summary=Semi; colon \\ slash"},
    {"MN202612.MDB", "1712:00 PM Exactly twenty-four char",
     "VEVENT|uid=20261217T120000-note@vespria|start=20261217T120000|duration=PT20M|"
     "summary=Exactly twenty-four char"},
};

struct Day {
  const char* file;
  const char* text;
  const char* expected;
};

constexpr Day kDays[] = {
    {"20260101.DIA", "First line\r\nSecond, with a comma",
     "VJOURNAL|uid=20260101-diary@vespria|start=20260101|"
     "description=First line\\nSecond, with a comma"},
    {"20261217.DIA",
     "A long day whose text runs well beyond the seventy-five octets of one line, so it is folded",
     "VJOURNAL|uid=20261217-diary@vespria|start=20261217|description=A long day whose text runs "
     "well beyond the seventy-five octets of one line, so it is folded"},
};

// Repeating and all-day notes as the events file holds them: a zoned weekly
// series with two days taken out and one changed, a monthly rule on the
// second Tuesday with a cancelled day, a yearly all-day birthday and an
// all-day note over three days.
constexpr const char* kEventsFile =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Office/Harbour\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\nTZNAME:HBR\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:w@fixture\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;TZID=Office/Harbour:20261201T090000\r\nSUMMARY:Team\r\n"
    "RRULE:FREQ=WEEKLY;UNTIL=20270126T140000Z\r\n"
    "EXDATE;TZID=Office/Harbour:20261208T090000,20261222T090000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:w@fixture\r\nDTSTAMP:20260101T000000Z\r\n"
    "RECURRENCE-ID;TZID=Office/Harbour:20261215T090000\r\n"
    "DTSTART;TZID=Office/Harbour:20261215T100000\r\nSUMMARY:Team\\, later\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:m@fixture\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20261208T183000\r\n"
    "SUMMARY:Book club\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:m@fixture\r\nDTSTAMP:20260101T000000Z\r\n"
    "RECURRENCE-ID:20270112T183000\r\nDTSTART:20270112T183000\r\nSUMMARY:Book club\r\n"
    "STATUS:CANCELLED\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:b@fixture\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19800412\r\n"
    "DTEND;VALUE=DATE:19800413\r\nSUMMARY:Ann's birthday\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:t@fixture\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20261223\r\n"
    "DTEND;VALUE=DATE:20261226\r\nSUMMARY:Trip\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

constexpr const char* kEventsExpected[] = {
    "VTIMEZONE|tzid=Office/Harbour",
    "VEVENT|uid=w@fixture|start=20261201T090000 Office/Harbour -0500|"
    "rrule=FREQ=WEEKLY;UNTIL=20270126T140000Z|"
    "exdate=20261208T090000 Office/Harbour -0500,20261222T090000 Office/Harbour -0500|summary=Team",
    "VEVENT|uid=w@fixture|start=20261215T100000 Office/Harbour -0500|"
    "recurrence-id=20261215T090000 Office/Harbour -0500|summary=Team, later",
    "VEVENT|uid=m@fixture|start=20261208T183000|rrule=BYDAY=2TU;FREQ=MONTHLY|summary=Book club",
    "VEVENT|uid=m@fixture|start=20270112T183000|recurrence-id=20270112T183000|status=CANCELLED|"
    "summary=Book club",
    "VEVENT|uid=b@fixture|start=19800412|end=19800413|rrule=FREQ=YEARLY|summary=Ann's birthday",
    "VEVENT|uid=t@fixture|start=20261223|end=20261226|summary=Trip",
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
  WriteFile(data + "/EVENTS.ICS", kEventsFile);

  const std::string out = std::string(argv[1]) + "/out.ics";
  const exchange::ExportResult result = exchange::ExportCalendar(data, {}, out);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  // In the order of the export: the zone and the events file's series, then
  // each month's notes and its days.
  for (const char* line : kEventsExpected) std::printf("%s\n", line);
  std::printf("%s\n%s\n%s\n%s\n%s\n%s\n", kNotes[0].expected, kNotes[1].expected,
              kNotes[2].expected, kDays[0].expected, kNotes[3].expected, kDays[1].expected);
  return 0;
}
