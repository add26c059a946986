/*
 * Checks the recall of diary texts from the same day in earlier years, and the shortening of a
 * text to its first line. Most tests write raw bytes as day files into the fixture's directory,
 * run the recall there, then compare the lines and the list of unreadable files. The
 * character-counting test uses no files and hands its text straight to FirstLineOf.
 */
#include "diary/on_this_day.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "diary/diary_file_name.h"
#include "tests/diary/diary_test_support.h"

namespace {

using calendar::Date;

class OnThisDayTest : public DiaryTest {
 protected:
  // The bytes go to disk as given, so the caller decides the encoding, the mark and the line ends.
  void Write(const Date& date, const std::string& bytes) {
    WriteFile(diary::MakeDiaryFileName(Data(), date), bytes);
  }
  diary::RecalledTexts Recall(const Date& day) {
    return diary::RecallDiaryTexts(Data(), day, *block_);
  }
  static std::vector<std::string> Lines(const diary::RecalledTexts& found) {
    std::vector<std::string> lines;
    for (const diary::RecalledText& day : found.days) lines.push_back(day.line);
    return lines;
  }

  // One block serves all Recall calls of a test, so the table of cases also runs with a block that
  // was used before.
  std::unique_ptr<diary::DiaryTextBlock> block_ = std::make_unique<diary::DiaryTextBlock>();
};

// The expected cut keeps 58 characters, up to "long"; taking in " hill" would make 63.
const std::string kLong =
    "We walked from the station over the bridge and up the long hill to the old mill, "
    "where the river turns";

TEST_F(OnThisDayTest, ListsEarlierYearsNewestFirstWithTheStartOfTheirText) {
  // The map holds one text per date: a second entry for the same date in a case would be dropped
  // silently.
  struct Case {
    const char* what;
    Date day;
    std::map<Date, std::string> files;
    std::vector<std::string> lines;
  };
  // Some literals are split after a hex escape because the escape takes in every hex digit that
  // follows: "\xB8" joined to "benhavn" would swallow the "be".
  const Case cases[] = {
      {"newest first, the first line only, today and later years left out",
       {2027, 1, 5},
       {{{2019, 1, 5}, "Snow all day\r\nThe pass closed."},
        {{2024, 1, 5}, "Back at work"},
        {{2027, 1, 5}, "Today's own text"},
        {{2030, 1, 5}, "A later year"},
        {{2024, 1, 6}, "Another day"}},
       {"2024: Back at work", "2019: Snow all day"}},
      {"29 February recalls only earlier 29 Februaries",
       {2028, 2, 29},
       {{{2024, 2, 29}, "Leap day"}, {{2024, 2, 28}, "Day before"}, {{2025, 3, 1}, "March"}},
       {"2024: Leap day"}},
      {"28 February of a year without a 29th recalls the leap days too",
       {2027, 2, 28},
       {{{2026, 2, 28}, "Last year"}, {{2024, 2, 29}, "Leap day"}, {{2024, 2, 28}, "Day before"}},
       {"2026: Last year", "2024, 29 February: Leap day", "2024: Day before"}},
      {"the calendar's own leap rule: 2100 has its 29 February",
       {2101, 2, 28},
       {{{2100, 2, 29}, "Century leap day"}},
       {"2100, 29 February: Century leap day"}},
      {"the first year of the data is listed",
       {2027, 6, 1},
       {{{2007, 6, 1}, "First diary day"}, {{2008, 6, 1}, "Second year"}},
       {"2008: Second year", "2007: First diary day"}},
      {"the first year of the calendar",
       {1001, 6, 1},
       {{{1000, 6, 1}, "Oldest"}},
       {"1000: Oldest"}},
      {"nothing before the first year", {1000, 6, 1}, {{{1001, 6, 1}, "Later"}}, {}},
      {"an empty or blank text is no day to recall",
       {2027, 3, 5},
       {{{2026, 3, 5}, ""}, {{2025, 3, 5}, " \r\n\t\r\n"}, {{2024, 3, 5}, "\r\n\r\n  Late start"}},
       {"2024: Late start"}},
      {"UTF-8 after its mark and Windows-1252 read in their own encodings",
       {2027, 4, 2},
       {{{2026, 4, 2},
         "\xEF\xBB\xBF"
         "Caf\xC3\xA9 \xE2\x98\x95 in K\xC3\xB8"
         "benhavn\r\nmore"},
        {{2025, 4, 2},
         "Caf\xE9 au lait \x96 \x80"
         "5\r\n"}},
       {"2026: Caf\xC3\xA9 \xE2\x98\x95 in K\xC3\xB8"
        "benhavn",
        "2025: Caf\xC3\xA9 au lait \xE2\x80\x93 \xE2\x82\xAC"
        "5"}},
      {"a long first line is cut at a word with an ellipsis",
       {2027, 5, 9},
       {{{2026, 5, 9}, kLong}},
       {"2026: We walked from the station over the bridge and up the long\xE2\x80\xA6"}},
  };
  for (const Case& c : cases) {
    // The cases share one directory. Without this, the 2024 leap day of one case could turn up in
    // the 2101 case.
    std::filesystem::remove_all(Data());
    for (const auto& [date, text] : c.files) Write(date, text);
    const diary::RecalledTexts found = Recall(c.day);
    EXPECT_EQ(Lines(found), c.lines) << c.what;
    // Blank texts and days without a file must not be reported as unreadable either.
    EXPECT_TRUE(found.unreadable.empty()) << c.what;
  }
}

TEST_F(OnThisDayTest, CountsCharactersAsAPersonDoes) {
  // A family emoji is 25 bytes and one character; a combining accent joins its letter.
  const std::string family =
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F"
      "\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
  const std::string accented = "e\xCC\x81";
  std::string line;
  for (int i = 0; i < 5; ++i) line += family + accented;
  // Five pairs make exactly 10 characters in 140 bytes, so the limit of 10 leaves the line whole,
  // without an ellipsis.
  EXPECT_EQ(diary::FirstLineOf("\xEF\xBB\xBF" + line, 10), line);
  // The ellipsis comes on top of the 3 characters, and with no space in the line the cut falls
  // between characters.
  EXPECT_EQ(diary::FirstLineOf("\xEF\xBB\xBF" + line, 3),
            family + accented + family + "\xE2\x80\xA6");
}

TEST_F(OnThisDayTest, AnUnreadableFileIsSkippedAndNamedOnce) {
  Write({2026, 7, 1}, "Kept");
  Write({2020, 7, 1}, "Also kept");
  // A directory under a day's name: there, but no text to read.
  std::filesystem::create_directories(diary::MakeDiaryFileName(Data(), {2024, 7, 1}));
  const diary::RecalledTexts found = Recall({2027, 7, 1});
  EXPECT_EQ(Lines(found), (std::vector<std::string>{"2026: Kept", "2020: Also kept"}));
  // Stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_EQ(found.unreadable.size(), 1u);
  EXPECT_NE(found.unreadable[0].find("20240701.DIA"), std::string::npos) << found.unreadable[0];
}

TEST_F(OnThisDayTest, NoDataDirectoryIsNoDiary) {
  // Nothing was written, so the directory does not exist; that gives an empty result, not an
  // unreadable entry.
  const diary::RecalledTexts found = Recall({2027, 7, 1});
  EXPECT_TRUE(found.days.empty());
  EXPECT_TRUE(found.unreadable.empty());
}

TEST_F(OnThisDayTest, ReadsAndNeverWrites) {
  Write({2026, 7, 1}, "Kept");
  // Taken after the write, so the test's own file is on both sides of the comparison.
  const auto before = FilesUnder(Data());
  (void)Recall({2027, 7, 1});
  EXPECT_EQ(FilesUnder(Data()), before);
}

}  // namespace
