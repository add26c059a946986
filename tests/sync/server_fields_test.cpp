// A note or diary day edited here goes back as the server's item with just
// that edit in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sync/server_fields.h"

namespace calsync_test {
namespace {

using calsync::ChangedHere;
using calsync::ServerItemWithLocalFields;

// Merges a local edit into a server's item and looks for lines that must or must not be in the
// result. The texts are built with CRLF line ends around the entries given, and each test sets the
// flags that say what was edited here: the time, the words or a diary day's text. Pairs that
// cannot be matched must give an empty string.
std::string Calendar(const std::string& entries) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + entries + "END:VCALENDAR\r\n";
}

// A zoned hour-and-a-half meeting with what a note cannot keep.
const std::string kServerEvent = Calendar(
    "BEGIN:VEVENT\r\nUID:meet@phone\r\nDTSTAMP:20261201T120000Z\r\nLAST-MODIFIED:20261201T120000Z\r\n"
    "SEQUENCE:2\r\nDTSTART;TZID=Europe/Berlin:20261217T093000\r\n"
    "DTEND;TZID=Europe/Berlin:20261217T110000\r\nSUMMARY:Planning with the whole project team\r\n"
    "LOCATION:Room 4\r\nATTENDEE:mailto:tom@example.org\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
    "TRIGGER:-PT10M\r\nDESCRIPTION:Planning\r\nEND:VALARM\r\nEND:VEVENT\r\n");
// Differs from the server's event in start, length and summary, so a field taken without its flag
// shows in the result.
const std::string kLocalNote = Calendar(
    "BEGIN:VEVENT\r\nUID:meet@phone\r\nDTSTAMP:19700101T000000Z\r\nDTSTART:20261217T100000\r\n"
    "DURATION:PT20M\r\nSUMMARY:Planning moved\r\nEND:VEVENT\r\n");

// The strings are searched for anywhere in the merged text, so a part of a line is enough, as
// "PT20M" is.
struct Case {
  const char* name;
  ChangedHere changed;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST(ServerItemWithLocalFields, TakesOnlyWhatChangedHereAndKeepsTheRest) {
  const std::vector<std::string> theRest = {"UID:meet@phone", "LOCATION:Room 4", "ATTENDEE:mailto:tom@example.org",
                                            "BEGIN:VALARM", "TRIGGER:-PT10M"};
  // Moving the time keeps the server's length: 09:30 to 11:00 is 90 minutes, so the result has
  // DURATION:PT1H30M in place of DTEND, not the note's PT20M. That also raises SEQUENCE from 2 to
  // 3, while new words leave it at 2 and only replace the old stamps. With no flag set, the old
  // DTSTAMP stays.
  const std::vector<Case> cases = {
      {"the words",
       {false, true, false},
       {"SUMMARY:Planning moved", "DTSTART;TZID=Europe/Berlin:20261217T093000",
        "DTEND;TZID=Europe/Berlin:20261217T110000", "SEQUENCE:2"},
       {"whole project team", "DTSTAMP:20261201T120000Z", "LAST-MODIFIED:20261201T120000Z", "PT20M"}},
      {"the time, keeping the length",
       {true, false, false},
       {"DTSTART:20261217T100000", "DURATION:PT1H30M", "SUMMARY:Planning with the whole project team",
        "SEQUENCE:3"},
       {"DTEND", "TZID=Europe/Berlin:20261217T093000", "PT20M", "Planning moved"}},
      {"nothing", {false, false, false}, {"SUMMARY:Planning with", "DTSTAMP:20261201T120000Z", "SEQUENCE:2"}, {"Planning moved"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string merged = ServerItemWithLocalFields(kServerEvent, kLocalNote, c.changed);
    // Stops the whole test, as an empty text would pass each check for an absent string.
    ASSERT_FALSE(merged.empty());
    for (const std::string& line : theRest) EXPECT_NE(merged.find(line), std::string::npos) << line << "\n" << merged;
    for (const std::string& line : c.present) EXPECT_NE(merged.find(line), std::string::npos) << line << "\n" << merged;
    for (const std::string& line : c.absent) EXPECT_EQ(merged.find(line), std::string::npos) << line << "\n" << merged;
  }
}

TEST(ServerItemWithLocalFields, ADiaryDaysTextReplacesEveryDescription) {
  const std::string server = Calendar(
      "BEGIN:VJOURNAL\r\nUID:day@phone\r\nDTSTAMP:20261201T120000Z\r\nDTSTART;VALUE=DATE:20261217\r\n"
      "SUMMARY:Trip\r\nDESCRIPTION:Morning\r\nDESCRIPTION:Evening\r\nEND:VJOURNAL\r\n");
  // Has no SUMMARY: with only the text's flag set, the server's "Trip" must outlive that.
  const std::string local = Calendar(
      "BEGIN:VJOURNAL\r\nUID:day@phone\r\nDTSTAMP:19700101T000000Z\r\nDTSTART;VALUE=DATE:20261217\r\n"
      "DESCRIPTION:Morning and evening\r\nEND:VJOURNAL\r\n");
  const std::string merged = ServerItemWithLocalFields(server, local, {false, false, true});
  EXPECT_NE(merged.find("SUMMARY:Trip"), std::string::npos) << merged;
  EXPECT_NE(merged.find("DESCRIPTION:Morning and evening"), std::string::npos) << merged;
  EXPECT_EQ(merged.find("DESCRIPTION:Evening"), std::string::npos) << merged;
  // The carriage return ends the match at the line's end, since the new text also begins with
  // "Morning".
  EXPECT_EQ(merged.find("DESCRIPTION:Morning\r"), std::string::npos) << merged;
}

// Nothing to merge into: the caller sends the item's own text.
TEST(ServerItemWithLocalFields, GivesNothingForTextsItCannotPair) {
  // Shares its UID with the server's event, so that pair differs in the kind of entry, not in the
  // UID.
  const std::string journal = Calendar(
      "BEGIN:VJOURNAL\r\nUID:meet@phone\r\nDTSTAMP:19700101T000000Z\r\nDTSTART;VALUE=DATE:20261217\r\n"
      "DESCRIPTION:x\r\nEND:VJOURNAL\r\n");
  // A series entry and a RECURRENCE-ID entry under one UID, so the item holds two events.
  const std::string two = Calendar(
      "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261217T100000\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID:20261217T100000\r\nDTSTART:20261217T110000\r\nEND:VEVENT\r\n");
  // Every flag is set, so an empty result cannot come from there being nothing to change.
  for (const auto& [server, local] : std::vector<std::pair<std::string, std::string>>{
           {"not a calendar", kLocalNote}, {kServerEvent, ""}, {kServerEvent, journal}, {two, kLocalNote}}) {
    EXPECT_EQ(ServerItemWithLocalFields(server, local, {true, true, true}), "") << server << local;
  }
}

}  // namespace
}  // namespace calsync_test
