/*
 * Checks how calendar text becomes note text: a summary is reduced to one trimmed line of valid
 * UTF-8, and a journal entry yields its descriptions or, failing those, its summary.
 */
#include "ical/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "ical/owners.h"

namespace {

struct LineCase {
  const char* name;
  const char* summary;  // null: none
  std::string line;
};

class OneLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLineTest, GivesOneTrimmedLineOfValidText) {
  EXPECT_EQ(ical::OneLine(GetParam().summary), GetParam().line);
}

// CR and LF count as blanks and are trimmed too; a lone E9 byte, invalid as UTF-8, becomes U+FFFD,
// the bytes EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLineTest,
    ::testing::Values(LineCase{"None", nullptr, ""}, LineCase{"Plain", "Lunch", "Lunch"},
                      LineCase{"Trimmed", "  Lunch  ", "Lunch"},
                      LineCase{"ControlsAsBlanks", "Lunch\nwith\tAnn\x7F", "Lunch with Ann"},
                      LineCase{"OnlyBlanks", " \r\n ", ""},
                      LineCase{"InvalidByte", "Caf\xE9", "Caf\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

ical::Component Journal(const char* properties) {
  const std::string text = std::string("BEGIN:VJOURNAL\r\n") + properties + "END:VJOURNAL\r\n";
  return ical::Component(icalcomponent_new_from_string(text.c_str()));
}

TEST(JournalTextTest, JoinsDescriptionsWithABlankLineInCrLf) {
  // The empty middle DESCRIPTION adds nothing: one blank line stands between the first text and
  // Rain, not two. The escaped line break inside the first value becomes CRLF.
  const ical::Component journal =
      Journal("SUMMARY:Day\r\nDESCRIPTION:Snow\\nall day\r\nDESCRIPTION:\r\nDESCRIPTION:Rain\r\n");
  ASSERT_TRUE(journal);
  EXPECT_EQ(ical::JournalText(journal.get()), "Snow\r\nall day\r\n\r\nRain");
}

TEST(JournalTextTest, TakesTheSummaryWithoutDescription) {
  const ical::Component journal = Journal("SUMMARY: A quiet day \r\n");
  ASSERT_TRUE(journal);
  EXPECT_EQ(ical::JournalText(journal.get()), "A quiet day");
}

}  // namespace
