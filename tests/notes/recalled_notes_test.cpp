/*
 * Checks that RecallNotes gathers the notes of one calendar day from the month files of earlier
 * years, newest year first, and leaves the data directory as it was. Tests call the fixture's
 * Lines helper, which returns just the text lines and keeps the whole result in found_, so a check
 * of found_ has to follow the Lines call it belongs to. One further test covers the wording of the
 * heading.
 */
#include "notes/recalled_notes.h"

#include <map>

#include "tests/notes/notes_test_support.h"

namespace {

class RecalledNotesTest : public NotesTest {
 protected:
  std::vector<std::string> Lines(const Date& day) {
    found_ = RecallNotes(store(), storage::kDefaultDataDirectory, day);
    std::vector<std::string> lines;
    for (const RecalledNote& note : found_.notes) lines.push_back(note.line);
    return lines;
  }
  RecalledNotes found_;
};

TEST_F(RecalledNotesTest, ListsTheNotesOfEarlierYearsNewestFirst) {
  struct Case {
    const char* what;
    Date day;
    std::map<std::string, std::string> files;
    std::vector<std::string> lines;
  };
  // A file is named by year and month, and each of its lines starts with a two-digit day. In the
  // first case "059:30 AM Train" in MN20191.MDB is 5 January 2019 at 9:30, and it comes out before
  // the 10:00 note that precedes it in the file.
  const Case cases[] = {
      {"each earlier year's notes of the day in time order, later years and other days left out",
       {2027, 1, 5},
       {{"MN20191.MDB", "0510:00 AM Dentist\n059:30 AM Train\n0612:00 PM Other day\n"},
        {"MN20241.MDB", "053:15 PM Call the bank\n"},
        {"MN20271.MDB", "058:00 AM Today\n"},
        {"MN20301.MDB", "058:00 AM Later\n"}},
       {"2024: 3:15 PM Call the bank", "2019: 9:30 AM Train", "2019: 10:00 AM Dentist"}},
      {"29 February recalls only earlier 29 Februaries",
       {2028, 2, 29},
       {{"MN20242.MDB", "299:00 AM Leap\n289:00 AM Day before\n"}},
       {"2024: 9:00 AM Leap"}},
      {"28 February without a 29th recalls the leap day too, from the same file",
       {2027, 2, 28},
       {{"MN20242.MDB", "299:00 AM Leap\n289:00 AM Day before\n"},
        {"MN20262.MDB", "288:00 AM Last year\n"}},
       {"2026: 8:00 AM Last year", "2024, 29 February: 9:00 AM Leap", "2024: 9:00 AM Day before"}},
      {"the first year of the data",
       {2027, 6, 1},
       {{"MN20076.MDB", "017:00 AM First\n"}},
       {"2007: 7:00 AM First"}},
      {"the first year of the calendar",
       {1001, 6, 1},
       {{"MN10006.MDB", "017:00 AM Oldest\n"}},
       {"1000: 7:00 AM Oldest"}},
      {"an empty month file and a bare time hold no note",
       {2027, 3, 5},
       {{"MN20263.MDB", ""}, {"MN20253.MDB", "059:00 AM\n"}},
       {}},
      {"UTF-8 notes",
       {2027, 4, 2},
       {{"MN20264.MDB",
         "\xEF\xBB\xBF"
         "029:00 AM Caf\xC3\xA9 \xE2\x98\x95\n"}},
       {"2026: 9:00 AM Caf\xC3\xA9 \xE2\x98\x95"}},
  };
  for (const Case& c : cases) {
    // A month file left over from the previous case would be recalled in this one too.
    std::filesystem::remove_all("VESPRDAT");
    for (const auto& [name, bytes] : c.files) WriteFile("VESPRDAT/" + name, bytes);
    const auto before = FilesUnder("VESPRDAT");
    EXPECT_EQ(Lines(c.day), c.lines) << c.what;
    EXPECT_TRUE(found_.unreadable.empty()) << c.what;
    EXPECT_EQ(FilesUnder("VESPRDAT"), before) << c.what << ": nothing written or removed";
  }
}

TEST_F(RecalledNotesTest, AnUnreadableMonthIsSkippedAndNamedOnce) {
  WriteFile("VESPRDAT/MN20261.MDB", "058:00 AM Kept\n");
  // A directory under the month's file name cannot be read as a file, whatever rights the test
  // runs with.
  std::filesystem::create_directories("VESPRDAT/MN20251.MDB");
  EXPECT_EQ(Lines({2027, 1, 5}), (std::vector<std::string>{"2026: 8:00 AM Kept"}));
  ASSERT_EQ(found_.unreadable.size(), 1u);
  EXPECT_NE(found_.unreadable[0].find("MN20251.MDB"), std::string::npos) << found_.unreadable[0];
}

TEST_F(RecalledNotesTest, HeadingSaysWhetherThereAreAny) {
  EXPECT_EQ(RecalledNotesHeading({2027, 1, 5}, true), "Notes of 5 January in earlier years:");
  EXPECT_EQ(RecalledNotesHeading({2027, 2, 28}, false),
            "No notes of 28 February in earlier years.");
}

}  // namespace
