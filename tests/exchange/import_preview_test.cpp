// The import's preview: it writes nothing, and what it counts is what the
// import then does on the same files.
#include "tests/exchange/exchange_test_support.h"

using exchange::ImportPreview;
using exchange::ImportSummary;

namespace {

struct PreviewCase {
  const char* name;
  std::map<std::string, std::string> dataFiles;  // in the data directory beforehand
  std::string importedBefore;  // components imported before, "" for none
  std::string components;      // the file previewed, then imported
  int notesAdded;
  int allDay;
  int repeats;
  int days;  // diary days added or extended
  std::vector<std::string> first;  // "YYYY-MM-DD TIME TEXT" or "YYYY-MM-DD diary TEXT"
};

std::string Shown(const exchange::PreviewEntry& entry) {
  return calendar::IsoText(entry.date) + " " + (entry.diary ? "diary" : entry.time) + " " +
         entry.text;
}

// What the user is told, field by field, so that a difference names itself.
void ExpectSameSummary(const ImportSummary& preview, const ImportSummary& done) {
  EXPECT_EQ(preview.ok, done.ok);
  EXPECT_EQ(preview.error, done.error);
  EXPECT_EQ(preview.notesAdded, done.notesAdded);
  EXPECT_EQ(preview.daysAdded, done.daysAdded);
  EXPECT_EQ(preview.daysExtended, done.daysExtended);
  EXPECT_EQ(preview.moved, done.moved);
  EXPECT_EQ(preview.cut, done.cut);
  EXPECT_EQ(preview.alreadyThere, done.alreadyThere);
  EXPECT_EQ(preview.repeatedInFile, done.repeatedInFile);
  EXPECT_EQ(preview.outsidePeriod, done.outsidePeriod);
  EXPECT_EQ(preview.SkippedCount(), done.SkippedCount());
  EXPECT_EQ(preview.firstSkipped, done.firstSkipped);
  EXPECT_EQ(exchange::ImportSummaryText(preview), exchange::ImportSummaryText(done));
}

class PreviewTest : public ExchangeTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, WritesNothingAndCountsWhatTheImportThenDoes) {
  const PreviewCase& c = GetParam();
  for (const auto& [name, bytes] : c.dataFiles) WriteFile(InData(name), bytes);
  if (!c.importedBefore.empty()) {
    ASSERT_TRUE(Import(c.importedBefore).ok);
  }
  const std::string text = Calendar(c.components);
  const auto before = FilesUnder(root_.string());

  const ImportPreview preview = exchange::PreviewImportText(Data(), text, {});
  EXPECT_EQ(FilesUnder(root_.string()), before);
  EXPECT_EQ(preview.summary.notesAdded, c.notesAdded);
  EXPECT_EQ(preview.allDayNotes, c.allDay);
  EXPECT_EQ(preview.repeatNotes, c.repeats);
  EXPECT_EQ(preview.summary.daysAdded + preview.summary.daysExtended, c.days);
  std::vector<std::string> first;
  for (const exchange::PreviewEntry& entry : preview.first) first.push_back(Shown(entry));
  EXPECT_EQ(first, c.first);

  const ImportSummary done = exchange::ImportCalendarText(Data(), text, {});
  ExpectSameSummary(preview.summary, done);
}

const std::string kFullHour = [] {
  std::string full;
  for (int slot = 0; slot < 12; ++slot) {
    full += "179:" + std::string(slot < 2 ? "0" : "") + std::to_string(slot * 5) + " AM Busy\n";
  }
  return full;
}();

INSTANTIATE_TEST_SUITE_P(
    Files, PreviewTest,
    ::testing::Values(
        PreviewCase{"nothing", {}, "", "", 0, 0, 0, 0, {}},
        PreviewCase{"refused", {}, "", "BEGIN:VEVENT\r\nUID:a\r\n", 0, 0, 0, 0, {}},
        PreviewCase{"notes_and_a_day",
                    {},
                    "",
                    ExchangeTest::Event("a", ":20261218T093000", "Dentist") +
                        ExchangeTest::Event("b", ":20261217T140000", "Lunch") +
                        ExchangeTest::Journal("j", "20261217", "Dear diary\\nmore"),
                    2,
                    0,
                    0,
                    1,
                    {"2026-12-17 2:00 PM Lunch", "2026-12-17 diary Dear diary",
                     "2026-12-18 9:30 AM Dentist"}},
        PreviewCase{"moved_by_a_taken_time",
                    {{"MN202612.MDB", "179:30 AM Existing\n"}},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000", "Dentist"),
                    1,
                    0,
                    0,
                    0,
                    {"2026-12-17 9:35 AM Dentist"}},
        PreviewCase{"moved_by_another_of_the_file",
                    {},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000", "One") +
                        ExchangeTest::Event("b", ":20261217T093000", "Two"),
                    2,
                    0,
                    0,
                    0,
                    {"2026-12-17 9:30 AM One", "2026-12-17 9:35 AM Two"}},
        PreviewCase{"cut",
                    {},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000",
                                        "A summary far longer than a note holds"),
                    1,
                    0,
                    0,
                    0,
                    {"2026-12-17 9:30 AM A summary far longer tha"}},
        PreviewCase{"hour_full", {{"MN202612.MDB", kFullHour}}, "",
                    ExchangeTest::Event("a", ":20261217T093000", "Dentist"), 0, 0, 0, 0, {}},
        PreviewCase{"same_note_there",
                    {{"MN202612.MDB", "179:30 AM Dentist\n"}},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000", "Dentist"),
                    0,
                    0,
                    0,
                    0,
                    {}},
        PreviewCase{"imported_before",
                    {},
                    ExchangeTest::Event("a", ":20261217T093000", "Dentist"),
                    ExchangeTest::Event("a", ":20261217T093000", "Dentist") +
                        ExchangeTest::Event("b", ":20261217T100000", "New"),
                    1,
                    0,
                    0,
                    0,
                    {"2026-12-17 10:00 AM New"}},
        PreviewCase{"given_twice_in_the_file",
                    {},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000", "Dentist") +
                        ExchangeTest::Event("a", ":20261217T093000", "Dentist"),
                    1,
                    0,
                    0,
                    0,
                    {"2026-12-17 9:30 AM Dentist"}},
        PreviewCase{"all_day_after_a_midnight_note",
                    {},
                    "",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve") +
                        ExchangeTest::Event("b", ":20261224T000000", "Midnight"),
                    2,
                    1,
                    0,
                    0,
                    {"2026-12-24 0:00 AM Midnight", "2026-12-24 0:05 AM Christmas Eve"}},
        PreviewCase{"repeats_across_months",
                    {},
                    "",
                    ExchangeTest::Event("r", ":20261215T180000", "Rent",
                                        "RRULE:FREQ=MONTHLY;COUNT=3\r\n"),
                    3,
                    0,
                    3,
                    0,
                    {"2026-12-15 6:00 PM Rent", "2027-01-15 6:00 PM Rent",
                     "2027-02-15 6:00 PM Rent"}},
        PreviewCase{"skipped_and_outside",
                    {},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000", "Gone", "STATUS:CANCELLED\r\n") +
                        ExchangeTest::Event("b", ":20261217T093000", "") +
                        ExchangeTest::Event("c", ":20201217T093000", "Long ago"),
                    0,
                    0,
                    0,
                    0,
                    {}},
        PreviewCase{"day_extended_and_day_already_there",
                    {{"20261217.DIA", "Old text"}, {"20261218.DIA", "Same"}},
                    "",
                    ExchangeTest::Journal("j1", "20261217", "Added") +
                        ExchangeTest::Journal("j2", "20261218", "Same"),
                    0,
                    0,
                    0,
                    1,
                    {"2026-12-17 diary Added"}},
        PreviewCase{"first_few_only",
                    {},
                    "",
                    ExchangeTest::Event("d", ":20261201T080000", "Daily",
                                        "RRULE:FREQ=DAILY;COUNT=20\r\n") +
                        ExchangeTest::Journal("j", "20261203", "Day three"),
                    20,
                    0,
                    20,
                    1,
                    {"2026-12-01 8:00 AM Daily", "2026-12-02 8:00 AM Daily",
                     "2026-12-03 8:00 AM Daily", "2026-12-03 diary Day three",
                     "2026-12-04 8:00 AM Daily", "2026-12-05 8:00 AM Daily",
                     "2026-12-06 8:00 AM Daily", "2026-12-07 8:00 AM Daily"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ThePreviewInWordsSaysWhatWouldHappen) {
  WriteMonth(2026, 12, "179:30 AM Existing\n");
  const ImportPreview preview = exchange::PreviewImportText(
      Data(),
      Calendar(Event("a", ":20261217T093000", "A summary far longer than a note holds") +
               Event("b", ";VALUE=DATE:20261224", "Holiday") +
               Event("c", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY;COUNT=2\r\n") +
               Event("d", ":20261217T093000", "Gone", "STATUS:CANCELLED\r\n") +
               Journal("j", "20261217", "Text")),
      {});
  EXPECT_EQ(exchange::ImportPreviewText(preview),
            "Would add:\n"
            "  4 notes\n"
            "    of which 2 are repeats of repeating events, a note a day\n"
            "    of which 1 is an all-day event, at the first free time of the day\n"
            "  1 diary day\n"
            "1 note would go to a later free time of the same hour: its own time is taken\n"
            "1 summary would be cut to the 24 characters a note holds\n"
            "1 event or entry would be skipped:\n"
            "  1 because it is cancelled\n");
}

}  // namespace
