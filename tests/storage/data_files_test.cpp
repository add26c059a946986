/*
 * Fills a temporary directory with one-byte files and checks which names storage::ListDataFiles
 * takes as months or days, and in what order.
 */
#include "storage/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "storage_test_support.h"

namespace {

using calendar::Date;
using calendar::YearMonth;

class DataFilesTest : public StorageTest {
 protected:
  void Touch(const std::string& name) { std::ofstream(Path(name)) << "x"; }
};

TEST_F(DataFilesTest, ListsTheProgramsOwnNamesInDateOrder) {
  for (const char* name : {"MN202612.MDB", "MN19953.MDB", "19950105.DIA", "20261217.DIA",
                           "MN20261.MDB", "19000229.DIA"}) {
    Touch(name);
  }
  const storage::DataFiles files = storage::ListDataFiles(directory_);
  // The four digits after MN are the year and the rest is the month, so MN20261 is January 2026
  // and MN202612 is December.
  EXPECT_EQ(files.months, (std::vector<YearMonth>{{1995, 3}, {2026, 1}, {2026, 12}}));
  // 29 February 1900 counts as a day here, though the Gregorian calendar has none.
  EXPECT_EQ(files.days, (std::vector<Date>{{1900, 2, 29}, {1995, 1, 5}, {2026, 12, 17}}));
}

TEST_F(DataFilesTest, PassesOverNamesTheProgramDoesNotGive) {
  // Near misses: month 13, 30 February, a seven-digit date, lower-case letters, a further suffix.
  for (const char* name :
       {"MN202601.MDB",  // the month is not padded
        "MN202613.MDB", "MN09991.MDB", "mn20261.mdb", "MN2026.MDB", "20261317.DIA", "20260230.DIA",
        "2026121.DIA", "20261217.dia", "20261217.DIA.tmp", "EVENTS.ICS", "notes.txt"}) {
    Touch(name);
  }
  const storage::DataFiles files = storage::ListDataFiles(directory_);
  EXPECT_TRUE(files.months.empty());
  EXPECT_TRUE(files.days.empty());
}

TEST_F(DataFilesTest, AMissingDirectoryHasNoFiles) {
  const storage::DataFiles files = storage::ListDataFiles(Path("missing"));
  EXPECT_TRUE(files.months.empty());
  EXPECT_TRUE(files.days.empty());
}

}  // namespace
