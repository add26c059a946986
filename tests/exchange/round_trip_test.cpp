// Out and back: an exported year imported into an empty data directory gives
// the same month and day files, and imported into its own directory adds nothing.
#include <algorithm>
#include <filesystem>

#include "exchange/export_calendar.h"
#include "notes/events_file.h"
#include "notes/occurrences.h"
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

  // Repeating and all-day notes as the program and other calendars leave
  // them: a zoned weekly series with a day taken out and one moved, a yearly
  // birthday, a second-Tuesday rule and a trip over three days.
  void WriteEvents() const {
    WriteFile(InData("EVENTS.ICS"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//EN\r\n"
              "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
              "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
              "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
              "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
              "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
              "END:VTIMEZONE\r\n"
              "BEGIN:VEVENT\r\nUID:standup@elsewhere\r\nDTSTAMP:20260101T000000Z\r\n"
              "DTSTART;TZID=America/New_York:20260106T090000\r\n"
              "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20260630T230000Z\r\n"
              "EXDATE;TZID=America/New_York:20260113T090000\r\nSUMMARY:Stand-up\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:standup@elsewhere\r\nDTSTAMP:20260101T000000Z\r\n"
              "RECURRENCE-ID:20260115T140000Z\r\nDTSTART;TZID=America/New_York:20260115T110000\r\n"
              "SUMMARY:Stand-up (moved)\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:20260301T120000-birthday@vespria\r\nDTSTAMP:20260101T000000Z\r\n"
              "DTSTART;VALUE=DATE:19800412\r\nDTEND;VALUE=DATE:19800413\r\nRRULE:FREQ=YEARLY\r\n"
              "SUMMARY:Ada's birthday\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:choir@vespria\r\nDTSTAMP:20260101T000000Z\r\n"
              "DTSTART:20260113T193000\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU\r\nSUMMARY:Choir\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:trip@vespria\r\nDTSTAMP:20260101T000000Z\r\n"
              "DTSTART;VALUE=DATE:20260727\r\nDTEND;VALUE=DATE:20260730\r\nSUMMARY:Trip to the sea\r\n"
              "END:VEVENT\r\n"
              "END:VCALENDAR\r\n");
  }

  // Every day's repeats and all-day notes of the year, as the schedule lists them.
  static std::vector<notes::Occurrence> YearOf(const std::string& directory) {
    notes::EventsStore store;
    const notes::EventsResult loaded = notes::LoadEvents(store, directory);
    EXPECT_TRUE(loaded.ok) << loaded.error;
    return notes::OccurrencesIn(store, {2026, 1, 1}, {2026, 12, 31});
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
  year.period = calendar::Period{{2026, 1, 1}, {2026, 12, 31}};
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
  options.period = calendar::Period{{2026, 1, 1}, {2026, 12, 31}};
  const exchange::ImportSummary summary = exchange::ImportCalendar(Data(), Path("all.ics"), options);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded + summary.daysAdded + summary.daysExtended, 0);
  EXPECT_EQ(summary.alreadyThere, 8);
  EXPECT_EQ(Month(2026, 3), march);
}

TEST_F(RoundTripTest, RepeatsAndAllDayNotesOutAndIntoAnEmptyDataDirectoryComeBackTheSame) {
  WriteYear();
  WriteEvents();
  exchange::ExportOptions year;
  year.period = calendar::Period{{2026, 1, 1}, {2026, 12, 31}};
  const exchange::ExportResult exported = exchange::ExportCalendar(Data(), year, Path("year.ics"));
  ASSERT_TRUE(exported.ok) << exported.error;
  EXPECT_EQ(exported.repeatingNotes, 3);
  EXPECT_EQ(exported.allDayNotes, 1);

  const std::string second = Path("SECOND");
  exchange::ImportOptions options;
  options.period = year.period;
  const exchange::ImportSummary summary = exchange::ImportCalendar(second, Path("year.ics"), options);
  ASSERT_TRUE(summary.ok) << summary.error;
  EXPECT_EQ(summary.notesAdded, 6) << "the month notes, and only they, go to the month files";
  EXPECT_EQ(summary.moved + summary.cut + summary.SkippedCount(), 0);

  // The month and day files byte for byte; the events file holds the same
  // series, so every day of the year lists the same notes at the same times.
  ASSERT_EQ(Files(second), Files(Data()));
  for (const std::string& name : Files(Data())) {
    if (name != "EVENTS.ICS") {
      EXPECT_EQ(ReadFile(second + "/" + name), ReadFile(InData(name))) << name;
    }
  }
  const std::vector<notes::Occurrence> before = YearOf(Data());
  const std::vector<notes::Occurrence> after = YearOf(second);
  EXPECT_EQ(before.size(), 66u) << "50 stand-ups, the birthday, 12 choirs and 3 days of the trip";
  EXPECT_EQ(after, before);

  // And once more: the second directory's export imported into it adds nothing.
  ASSERT_TRUE(exchange::ExportCalendar(second, year, Path("again.ics")).ok);
  const std::string events = ReadFile(second + "/EVENTS.ICS");
  const exchange::ImportSummary again = exchange::ImportCalendar(second, Path("again.ics"), options);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.notesAdded + again.daysAdded + again.daysExtended, 0);
  EXPECT_EQ(ReadFile(second + "/EVENTS.ICS"), events);
}

}  // namespace
