/*
 * Compares the built-in moon phase table with a text listing of its marked days, entry by entry.
 * ReadListing parses the file into an array of the table's shape, refusing anything malformed, and
 * both tests read it afresh. One test checks that the listing is complete, the other reports every
 * difference at once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/moon_phase_table.h"

using namespace calendar;

namespace {

// The listing of every marked day, kept beside this test (see the file's head).
const std::string kGoldenFile = std::string(GOLDEN_DIR) + "/moon_phase_table.golden.txt";

struct Listed {
  // Starts at zero, which means "not listed", so unlisted days compare directly with the table's
  // empty entries.
  MoonPhase at[19][12][31] = {};
  int lines = 0;
};

// Reads the listing; every malformed or repeated line fails the test.
void ReadListing(const std::string& path, Listed& listed) {
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot open " << path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts comments and blank lines too, so the number in a message matches the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int cycle = -1, month = -1, day = -1, phase = -1;
    std::string rest;
    ASSERT_TRUE(fields >> cycle >> month >> day >> phase) << path << ":" << number << ": " << line;
    ASSERT_FALSE(fields >> rest) << path << ":" << number << ": extra text: " << line;
    // Has to come before the array access below, which trusts these ranges.
    ASSERT_TRUE(cycle >= 0 && cycle < 19 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                phase >= 1 && phase <= 4)
        << path << ":" << number << ": out of range: " << line;
    MoonPhase& entry = listed.at[cycle][month - 1][day - 1];
    ASSERT_EQ(entry, 0) << path << ":" << number << ": day listed twice: " << line;
    entry = static_cast<MoonPhase>(phase);
    ++listed.lines;
  }
}

TEST(MoonPhaseTableGolden, ListingIsWhole) {
  Listed listed;
  // A fatal assertion inside ReadListing only leaves that function; this wrapper stops the test as
  // well, so a half-read listing is not judged.
  ASSERT_NO_FATAL_FAILURE(ReadListing(kGoldenFile, listed));
  EXPECT_EQ(listed.lines, 939);
}

// All 7,068 entries, the empty ones too: a date moved by a day shows up both
// where it went and where it was.
TEST(MoonPhaseTableGolden, EveryEntryMatchesTheListing) {
  Listed listed;
  ASSERT_NO_FATAL_FAILURE(ReadListing(kGoldenFile, listed));
  // Differences are gathered first so that a single failure shows the whole pattern, such as a
  // shifted month.
  std::vector<std::string> differences;
  for (int cycle = 0; cycle < 19; ++cycle) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const MoonPhase want = listed.at[cycle][month - 1][day - 1];
        const MoonPhase have = MoonPhaseTable[cycle][month - 1][day - 1];
        if (want != have) {
          differences.push_back("cycle " + std::to_string(cycle) + ", " + std::to_string(day) +
                                "/" + std::to_string(month) + ": table " + std::to_string(have) +
                                ", listing " + std::to_string(want));
        }
      }
    }
  }
  std::string report;
  for (const std::string& difference : differences) report += "\n  " + difference;
  EXPECT_TRUE(differences.empty()) << differences.size() << " entries differ:" << report;
}

}  // namespace
