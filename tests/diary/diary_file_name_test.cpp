/*
 * Checks how a day file's path is put together from directory and date, and that the bare name
 * stays inside its fixed buffer for numbers far wider than a real date's.
 */
#include "diary/diary_file_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "notes/month_notes_file.h"
#include "storage/data_directory.h"

using namespace diary;

namespace {

struct NameCase {
  const char* directory;
  int year, month, day;
  const char* expected;
};

class DiaryFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DiaryFileNameTest, JoinsDirectoryYearAndTwoDigitMonthAndDay) {
  const NameCase& c = GetParam();
  // A slash is added only where the directory lacks one: data becomes data/, while /tmp/x/ stays
  // as it is.
  EXPECT_EQ(MakeDiaryFileName(c.directory, {c.year, c.month, c.day}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DiaryFileNameTest,
    ::testing::Values(
        NameCase{storage::kDefaultDataDirectory, 1995, 1, 5, "VESPRDAT/19950105.DIA"},
        NameCase{storage::kDefaultDataDirectory, 1996, 3, 9, "VESPRDAT/19960309.DIA"},
        NameCase{storage::kDefaultDataDirectory, 1995, 12, 25, "VESPRDAT/19951225.DIA"},
        NameCase{storage::kDefaultDataDirectory, 1000, 1, 1, "VESPRDAT/10000101.DIA"},
        NameCase{storage::kDefaultDataDirectory, 9999, 12, 31, "VESPRDAT/99991231.DIA"},
        // Never validated: the search walks 30 February like any date.
        NameCase{storage::kDefaultDataDirectory, 1995, 2, 30, "VESPRDAT/19950230.DIA"},
        NameCase{"/tmp/x/", 1995, 1, 5, "/tmp/x/19950105.DIA"},
        NameCase{"data", 2024, 10, 10, "data/20241010.DIA"},
        // No leading zeros on the year.
        NameCase{"d", 995, 1, 5, "d/9950105.DIA"}));

TEST(DiaryBareNameTest, ExtremeValuesStayInTheBuffer) {
  const int cases[][3] = {
      {-32768, -32768, -32768}, {32767, 32767, 32767}, {-2000000000, 2000000000, 0}};
  for (const auto& c : cases) {
    char name[kDiaryNameSize];
    // Filled with x so that a zero byte found later must come from the call.
    std::memset(name, 'x', sizeof name);
    MakeDiaryBareName({c[0], c[1], c[2]}, name);
    // Has to end the test on failure, since strlen below would run past a buffer without a
    // terminator.
    ASSERT_NE(std::memchr(name, '\0', sizeof name), nullptr);
    EXPECT_EQ(std::string(name).substr(std::strlen(name) - 4), ".DIA");
  }
  char name[kDiaryNameSize];
  // Signs are kept and nothing is cut: 22 characters and the terminator fit.
  MakeDiaryBareName({-32768, -32768, -32768}, name);
  EXPECT_STREQ(name, "-32768-32768-32768.DIA");
}

}  // namespace
