// Out and back: an exported year imported into an empty data directory gives
// the same month and day files, and imported into its own directory adds nothing.
#include <algorithm>
#include <filesystem>

#include "exchange/export_calendar.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

class RoundTripTest : public ExchangeTest {
 protected:
  void WriteYear() const {
    // In the order a save writes them: by day, hour and slot.
    WriteMonth(2026, 3,
               "010:00 AM Midnight\n"
               "019:32 AM Odd minute\n"
               "0112:00 PM Noon, lunch; rest\n"
               "3111:55 PM Last slot \\ backslash\n");
    WriteMonth(2026, 12, "179:30 AM Dentist\n1710:30 AM Exactly twenty-four char\n");
    WriteFile(InData("20260301.DIA"), "First line\r\n\r\nAfter a blank line, with \"quotes\"\r\n");
    WriteFile(InData("20261231.DIA"), "Last day; a semicolon\\and a backslash");
  }

  static std::vector<std::string> Files(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (name != "IMPORTED.UID") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RoundTripTest, AYearOutAndIntoAnEmptyDataDirectoryGivesTheSameFiles) {
  WriteYear();
  exchange::ExportOptions year;
  year.period = exchange::Period{{2026, 1, 1}, {2026, 12, 31}};
  const exchange::ExportResult exported = exchange::ExportCalendar(Data(), year, Path("year.ics"));
  ASSERT_TRUE(exported.ok) << exported.error;

  const std::string second = Path("SECOND");
  exchange::ImportOptions options;
  options.period = year.period;
  const exchange::ImportSummary summary = exchange::ImportCalendar(second, Path("year.ics"), options);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 6);
  EXPECT_EQ(summary.daysAdded, 2);
  EXPECT_EQ(summary.moved + summary.cut + summary.SkippedCount(), 0);

  ASSERT_EQ(Files(second), Files(Data()));
  for (const std::string& name : Files(Data())) {
    EXPECT_EQ(ReadFile(second + "/" + name), ReadFile(InData(name))) << name;
  }
}

TEST_F(RoundTripTest, AnExportImportedIntoItsOwnDataDirectoryAddsNothing) {
  WriteYear();
  ASSERT_TRUE(exchange::ExportCalendar(Data(), {}, Path("all.ics")).ok);
  const std::string march = Month(2026, 3);
  exchange::ImportOptions options;
  options.period = exchange::Period{{2026, 1, 1}, {2026, 12, 31}};
  const exchange::ImportSummary summary = exchange::ImportCalendar(Data(), Path("all.ics"), options);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded + summary.daysAdded + summary.daysExtended, 0);
  EXPECT_EQ(summary.alreadyThere, 8);
  EXPECT_EQ(Month(2026, 3), march);
}

}  // namespace
