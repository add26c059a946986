#include "diary/found_phrase.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/text_encoding.h"

namespace {

using namespace diary;

const std::string kMark = "\xEF\xBB\xBF";

struct SpanCase {
  const char* name;
  std::string file;     // the day file's bytes
  std::string phrase1;  // as typed (UTF-8)
  std::string phrase2;
  int both;
  std::string marked;  // what the span covers of the text shown; empty for no span
  std::size_t begin;
};

class FoundPhraseTable : public testing::TestWithParam<SpanCase> {};

TEST_P(FoundPhraseTable, MarksTheFirstOccurrenceInTheShownText) {
  const SpanCase& c = GetParam();
  SearchOptions options;
  options.bothPhrases = static_cast<int16_t>(c.both);
  SetSearchPhrases(options, c.phrase1, c.phrase2);
  const std::optional<PhraseSpan> span = FirstPhraseSpan(options, c.file);
  if (c.marked.empty()) {
    EXPECT_FALSE(span.has_value());
    return;
  }
  ASSERT_TRUE(span.has_value());
  const std::string shown = storage::FileTextToUtf8(c.file);
  EXPECT_EQ(span->begin, c.begin);
  EXPECT_EQ(shown.substr(span->begin, span->end - span->begin), c.marked);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FoundPhraseTable,
    testing::Values(
        SpanCase{"Ascii", "Lunch, then the dentist.", "dentist", "", 0, "dentist", 16},
        SpanCase{"FirstOfSeveral", "tea, tea, tea", "tea", "", 0, "tea", 0},
        // Capitals count, as in the search.
        SpanCase{"CapitalsCount", "Dentist and dentist", "dentist", "", 0, "dentist", 12},
        SpanCase{"NotThere", "nothing here", "dentist", "", 0, "", 0},
        // Each accented byte before the phrase shows as two bytes of UTF-8.
        SpanCase{"Windows1252", "caf\xE9 \xE9t\xE9 Zo\xEB", "Zo\xC3\xAB", "", 0, "Zo\xC3\xAB", 12},
        SpanCase{"Utf8WithoutTheMark", "caf\xC3\xA9 Zo\xC3\xAB", "Zo\xC3\xAB", "", 0,
                 "Zo\xC3\xAB", 6},
        SpanCase{"Utf8WithTheMark", kMark + "\xE6\x9D\xB1\xE4\xBA\xAC trip", "trip", "", 0,
                 "trip", 7},
        // A phrase the code page lacks is in no Windows-1252 file.
        SpanCase{"NotInTheCodePage", "\xE6\x9D\xB1\xE4\xBA\xAC \xFF", "\xE6\x9D\xB1", "", 0, "",
                 0},
        // Two phrases: the earlier occurrence of either, whichever the search wanted.
        SpanCase{"EitherTheEarlier", "beach, then sun", "sun", "beach", 0, "beach", 0},
        SpanCase{"BothTheEarlier", "beach, then sun", "sun", "beach", 1, "beach", 0},
        SpanCase{"OnlyTheSecondThere", "sun only", "rain", "sun", 0, "sun", 0},
        // An empty first phrase marks nothing.
        SpanCase{"EmptyPhrase", "any day", "", "", 0, "", 0}),
    [](const testing::TestParamInfo<SpanCase>& info) { return info.param.name; });

TEST(FoundPhrase, DeepInALongDayTheSpanLiesNearTheEnd) {
  std::string file(40000, 'x');
  for (std::size_t i = 79; i < file.size(); i += 80) file[i] = '\n';
  file += "The phrase at last";
  SearchOptions options;
  SetSearchPhrases(options, "phrase", "");
  const std::optional<PhraseSpan> span = FirstPhraseSpan(options, file);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->begin, 40004u);
  EXPECT_EQ(span->end, 40010u);
}

}  // namespace
