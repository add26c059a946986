// The question about an item changed here and on the server: the day, the
// time and both texts, in the words of the external-change question.
#include <gtest/gtest.h>

#include "sync/conflict_question.h"

namespace {

std::string Note(const std::string& start, const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\n"
         "UID:20261217T093000-note@vespria\r\nDTSTART:" + start +
         "\r\nDURATION:PT15M\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

std::string Day(const std::string& text) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VJOURNAL\r\n"
         "UID:20261217-diary@vespria\r\nDTSTART;VALUE=DATE:20261217\r\nDESCRIPTION:" + text +
         "\r\nEND:VJOURNAL\r\nEND:VCALENDAR\r\n";
}

std::string Weekly(const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\n"
         "UID:choir@vespria\r\nDTSTART:20261201T180000\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\n"
         "SUMMARY:" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

struct QuestionCase {
  const char* name;
  std::string here;
  std::string there;
  std::string expected;
};

class SyncConflictQuestionTable : public testing::TestWithParam<QuestionCase> {};

TEST_P(SyncConflictQuestionTable, NamesTheDayTheTimeAndBothTexts) {
  const QuestionCase& c = GetParam();
  calsync::ConflictItem item;
  item.uid = "uid@vespria";
  item.localText = c.here;
  item.serverText = c.there;
  EXPECT_EQ(calsync::SyncConflictQuestion(item, ical::LocalZone()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncConflictQuestionTable,
    testing::Values(
        QuestionCase{"BothChanged", Note("20261217T093000", "Dentist"), Note("20261217T093000", "Dentist at noon"),
                     "This note was changed here and on the server since the last sync.\n\n"
                     "Thursday, the Seventeenth (December, 2026), 9:30 AM\n"
                     "Here: \"Dentist\"\nOn the server: \"Dentist at noon\"\n\n"
                     "Keep the note from here? Yes keeps it, No keeps the one on the server; the other is gone."},
        QuestionCase{"MovedOnTheServer", Note("20261217T093000", "Dentist"), Note("20261218T110000", "Dentist"),
                     "This note was changed here and on the server since the last sync.\n\n"
                     "Here: \"Dentist\", Thursday, the Seventeenth (December, 2026), 9:30 AM\n"
                     "On the server: \"Dentist\", Friday, the Eighteenth (December, 2026), 11:00 AM\n\n"
                     "Keep the note from here? Yes keeps it, No keeps the one on the server; the other is gone."},
        QuestionCase{"DeletedHere", "", Note("20261217T093000", "Dentist at noon"),
                     "This note was changed here and on the server since the last sync.\n\n"
                     "Thursday, the Seventeenth (December, 2026), 9:30 AM\n"
                     "Here: deleted\nOn the server: \"Dentist at noon\"\n\n"
                     "Keep it deleted? Yes deletes it on the server too, No keeps the one on the server."},
        QuestionCase{"DeletedOnTheServer", Note("20261217T093000", "Dentist"), "",
                     "This note was changed here and on the server since the last sync.\n\n"
                     "Thursday, the Seventeenth (December, 2026), 9:30 AM\n"
                     "Here: \"Dentist\"\nOn the server: deleted\n\n"
                     "Keep the note from here? Yes keeps it and puts it on the server again, No deletes it "
                     "here too."},
        QuestionCase{"ADiaryDay", Day("Snow all day"), Day("Rain all day\\nand wind"),
                     "This diary day was changed here and on the server since the last sync.\n\n"
                     "Thursday, the Seventeenth (December, 2026)\n"
                     "Here: \"Snow all day\"\nOn the server: \"Rain all day\"\n\n"
                     "Keep the diary text from here? Yes keeps it, No keeps the one on the server; the other "
                     "is gone."},
        QuestionCase{"ARepeatingNote", Weekly("Choir"), Weekly("Choir practice"),
                     "This repeating note was changed here and on the server since the last sync.\n\n"
                     "Tuesday, the First (December, 2026), 6:00 PM, and after\n"
                     "Here: \"Choir\"\nOn the server: \"Choir practice\"\n\n"
                     "Keep the note from here? Yes keeps it, No keeps the one on the server; the other is gone."}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

}  // namespace
