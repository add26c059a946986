// The import's preview: it writes nothing, and what it counts is what the
// import then does on the same files.
#include "tests/exchange/exchange_test_support.h"

using exchange::ImportPreview;
using exchange::ImportSummary;

namespace {

// Rows are filled in by position, so a field added or moved shifts the meaning of the values after
// it, and two swapped counts would still compile. The four counts and the lines in first describe
// the preview alone; the import that follows is held to the preview, not to the row.
struct PreviewCase {
  // Becomes the last part of the test's name through the lambda that closes the table, so it has
  // to be unique there and made of letters, digits and underscores.
  const char* name;
  // Keyed by the bare file name with the file's bytes as the value: "MN202612.MDB" holds the notes
  // of December 2026, "20261217.DIA" the diary text of one day.
  std::map<std::string, std::string> dataFiles;  // in the data directory beforehand
  // Goes through a real import instead of dataFiles, so the data directory also holds what an
  // import leaves behind to know its events again.
  std::string importedBefore;  // components imported before, "" for none
  std::string components;      // the file previewed, then imported
  // Timed notes meant for the month files. One that is there already, is given a second time or
  // finds its hour full does not count: same_note_there and hour_full both expect 0.
  int notesAdded;
  int allDay;   // all-day notes of the events file, added or updated
  int repeats;  // repeating notes of the events file, added or updated
  int days;     // diary days added or extended
  // "YYYY-MM-DD TIME TEXT", "YYYY-MM-DD diary TEXT"; for a note of the
  // events file "YYYY-MM-DD all day TEXT" or "YYYY-MM-DD TIME repeats TEXT",
  // with "updated" before TEXT when it replaces one.
  std::vector<std::string> first;
};

// Flattens a row of the preview into one line a table can spell out, so that a mismatch prints as
// readable text. A plain note gives "2026-12-17 9:30 AM One", a repeat that replaces its older
// version "2026-12-15 6:00 PM repeats updated Rent".
std::string Shown(const exchange::PreviewRow& entry) {
  std::string when = entry.diary ? "diary" : entry.time;
  // Rows of the events file replace the first choice of wording altogether; repeat and updated are
  // looked at for these rows alone.
  if (entry.eventsFile) {
    when = entry.allDay ? "all day" : entry.time;
    // The two words are appended in this order, so a row with both flags reads "repeats updated".
    // The expected lines depend on that order.
    if (entry.repeat) when += " repeats";
    if (entry.updated) when += " updated";
  }
  return calendar::IsoText(entry.date) + " " + when + " " + entry.text;
}

// What the user is told, field by field, so that a difference names itself.
void ExpectSameSummary(const ImportSummary& preview, const ImportSummary& done) {
  // EXPECT instead of ASSERT throughout: the comparison goes on after a difference, and one run
  // shows each field that disagrees. A refused file is compared too, with ok false and the same
  // error on both sides.
  EXPECT_EQ(preview.ok, done.ok);
  EXPECT_EQ(preview.error, done.error);
  EXPECT_EQ(preview.notesAdded, done.notesAdded);
  // Additions and updates are compared apart here, while the table gives their sum. A preview that
  // took an update for an addition would pass the table and fail on this pair.
  EXPECT_EQ(preview.repeatsAdded, done.repeatsAdded);
  EXPECT_EQ(preview.repeatsUpdated, done.repeatsUpdated);
  EXPECT_EQ(preview.allDayAdded, done.allDayAdded);
  EXPECT_EQ(preview.allDayUpdated, done.allDayUpdated);
  EXPECT_EQ(preview.daysAdded, done.daysAdded);
  EXPECT_EQ(preview.daysExtended, done.daysExtended);
  EXPECT_EQ(preview.moved, done.moved);
  EXPECT_EQ(preview.cut, done.cut);
  EXPECT_EQ(preview.alreadyThere, done.alreadyThere);
  EXPECT_EQ(preview.repeatedInFile, done.repeatedInFile);
  EXPECT_EQ(preview.outsidePeriod, done.outsidePeriod);
  // Equal totals could still hide different events or reasons, so the lines that name the skipped
  // ones are compared right after.
  EXPECT_EQ(preview.SkippedCount(), done.SkippedCount());
  EXPECT_EQ(preview.firstSkipped, done.firstSkipped);
  // The wording comes last and covers counts that the text mentions but the list above does not
  // compare, such as older revisions left out.
  EXPECT_EQ(exchange::ImportSummaryText(preview), exchange::ImportSummaryText(done));
}

// TEST_P needs both bases: ExchangeTest brings the data directory and the helpers,
// WithParamInterface brings GetParam(). googletest builds a new fixture object for each row.
class PreviewTest : public ExchangeTest, public ::testing::WithParamInterface<PreviewCase> {};

// The order carries the test: prepare the directory, list its files, preview, compare the files,
// then import. If the import ran first, the preview would meet its own events as already there and
// count nothing.
TEST_P(PreviewTest, WritesNothingAndCountsWhatTheImportThenDoes) {
  const PreviewCase& c = GetParam();
  // Written before the earlier import, so that import already works around these files, as it
  // would in a directory in use.
  for (const auto& [name, bytes] : c.dataFiles) WriteFile(InData(name), bytes);
  if (!c.importedBefore.empty()) {
    // Stops the test when the preparation fails, since the counts below would then be about a
    // different starting state.
    ASSERT_TRUE(Import(c.importedBefore).ok);
  }
  // Built once and handed to both calls, so a difference between preview and import cannot come
  // from the input.
  const std::string text = Calendar(c.components);
  // Listed after the preparation, so the files written above are not taken for the preview's
  // doing. It covers root_ and not just the data directory, which also catches a file left beside
  // it.
  const auto before = FilesUnder(root_.string());

  const ImportPreview preview = exchange::PreviewImportText(Data(), text, {});
  // Checked before the real import below, which changes the directory and would make this
  // comparison meaningless.
  EXPECT_EQ(FilesUnder(root_.string()), before);
  EXPECT_EQ(preview.summary.notesAdded, c.notesAdded);
  // The row gives one number for added and updated together; which of the two it was shows in the
  // "updated" of the expected line and in the comparison with the import.
  EXPECT_EQ(preview.summary.allDayAdded + preview.summary.allDayUpdated, c.allDay);
  EXPECT_EQ(preview.summary.repeatsAdded + preview.summary.repeatsUpdated, c.repeats);
  EXPECT_EQ(preview.summary.daysAdded + preview.summary.daysExtended, c.days);
  std::vector<std::string> first;
  for (const exchange::PreviewRow& entry : preview.first) first.push_back(Shown(entry));
  // Comparing whole vectors checks the order and the number of lines as well as their text, so a
  // missing, extra or misplaced row fails.
  EXPECT_EQ(first, c.first);

  // Same text, same default options and, as the listing above showed, the same files as the
  // preview had. It is not required to succeed: for a refused file or an unreadable events file
  // the two must fail alike.
  const ImportSummary done = exchange::ImportCalendarText(Data(), text, {});
  ExpectSameSummary(preview.summary, done);
}

// A month file whose 17th has each five-minute slot from 9:00 to 9:55 taken, so an event at 9:30
// has nowhere to go within its hour. The lambda is called on the spot, which lets a loop fill a
// constant.
const std::string kFullHour = [] {
  std::string full;
  for (int slot = 0; slot < 12; ++slot) {
    // A record is the two-digit day, the time and the text with nothing between day and time: "17"
    // and "9:05 AM" make "179:05 AM Busy". Slots 0 and 1 give minutes 0 and 5, which need the
    // leading zero; from slot 2 on, 10 has two digits.
    full += "179:" + std::string(slot < 2 ? "0" : "") + std::to_string(slot * 5) + " AM Busy\n";
  }
  return full;
}();

// The four numbers of a row are notes, all-day notes, repeats and diary days. When 9:30 is taken,
// by the month file or by an earlier event of the same import, the line shows 9:35. A long summary
// is shown as cut to 24 characters, "A summary far longer tha". The weekly Monday series from 2020
// appears at 2025-12-22, the first Monday on or after 2025-12-17, where the default period begins.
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
        PreviewCase{"all_day_beside_a_midnight_note",
                    {},
                    "",
                    ExchangeTest::Event("a", ";VALUE=DATE:20261224", "Christmas Eve") +
                        ExchangeTest::Event("b", ":20261224T000000", "Midnight"),
                    1,
                    1,
                    0,
                    0,
                    {"2026-12-24 all day Christmas Eve", "2026-12-24 0:00 AM Midnight"}},
        PreviewCase{"repeats_across_months",
                    {},
                    "",
                    ExchangeTest::Event("r", ":20261215T180000", "Rent",
                                        "RRULE:FREQ=MONTHLY;COUNT=3\r\n"),
                    0,
                    0,
                    1,
                    0,
                    {"2026-12-15 6:00 PM repeats Rent"}},
        // Shown from its first day within the period, not from its start.
        PreviewCase{"repeat_from_long_ago",
                    {},
                    "",
                    ExchangeTest::Event("w", ":20200106T090000", "Team",
                                        "RRULE:FREQ=WEEKLY;BYDAY=MO\r\n"),
                    0,
                    0,
                    1,
                    0,
                    {"2025-12-22 9:00 AM repeats Team"}},
        PreviewCase{"series_changed_since",
                    {},
                    ExchangeTest::Event("r", ":20261215T180000", "Rent",
                                        "RRULE:FREQ=MONTHLY;COUNT=3\r\n") +
                        ExchangeTest::Event("h", ";VALUE=DATE:20261224", "Holiday"),
                    ExchangeTest::Event("r", ":20261215T180000", "Rent",
                                        "RRULE:FREQ=MONTHLY;COUNT=4\r\n") +
                        ExchangeTest::Event("h", ";VALUE=DATE:20261224", "Holiday"),
                    0,
                    0,
                    1,
                    0,
                    {"2026-12-15 6:00 PM repeats updated Rent"}},
        PreviewCase{"series_in_the_events_file_already",
                    {{"EVENTS.ICS",
                      ExchangeTest::Calendar(ExchangeTest::Event(
                          "r", ":20261215T180000", "Rent", "RRULE:FREQ=MONTHLY;COUNT=3\r\n"))}},
                    "",
                    ExchangeTest::Event("r", ":20261215T180000", "Rent",
                                        "RRULE:FREQ=MONTHLY;COUNT=3\r\n"),
                    0,
                    0,
                    0,
                    0,
                    {}},
        PreviewCase{"events_file_unreadable",
                    {{"EVENTS.ICS", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n"}},
                    "",
                    ExchangeTest::Event("r", ":20261215T180000", "Rent",
                                        "RRULE:FREQ=MONTHLY;COUNT=3\r\n") +
                        ExchangeTest::Event("a", ":20261217T093000", "Dentist"),
                    0,
                    0,
                    0,
                    0,
                    {}},
        PreviewCase{"skipped_and_outside",
                    {},
                    "",
                    ExchangeTest::Event("a", ":20261217T093000", "Gone", "STATUS:CANCELLED\r\n") +
                        ExchangeTest::Event("b", ":20261217T093000", "") +
                        ExchangeTest::Event("c", ":20201217T093000", "Long ago") +
                        ExchangeTest::Event("d", ":20201217T093000", "Old series",
                                            "RRULE:FREQ=DAILY;COUNT=3\r\n"),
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
                    [] {
                      // Twenty timed notes, one a day, are more than the preview lists. The counts
                      // still cover the whole file, 20 + 1 + 1 + 1, while the expected lines stop
                      // after eight.
                      std::string daily;
                      for (int day = 1; day <= 20; ++day) {
                        // Dates in the calendar text need two digits, so day 3 becomes "03". The
                        // same digits end the UID, d01 to d20, which keeps the events from being
                        // taken for copies of one another.
                        const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
                        daily += ExchangeTest::Event("d" + dd, ":202612" + dd + "T080000", "Daily");
                      }
                      // These three stand last in the file but are expected among the first days,
                      // so the list goes by date, not by the file's order. Within a day all-day
                      // notes come first, then timed ones by the hour, then the diary: on the 3rd
                      // 7:00, 8:00, diary.
                      return daily + ExchangeTest::Journal("j", "20261203", "Day three") +
                             ExchangeTest::Event("w", ":20261203T070000", "Weekly",
                                                 "RRULE:FREQ=WEEKLY\r\n") +
                             ExchangeTest::Event("h", ";VALUE=DATE:20261204", "Holiday");
                    }(),
                    20,
                    1,
                    1,
                    1,
                    {"2026-12-01 8:00 AM Daily", "2026-12-02 8:00 AM Daily",
                     "2026-12-03 7:00 AM repeats Weekly", "2026-12-03 8:00 AM Daily",
                     "2026-12-03 diary Day three", "2026-12-04 all day Holiday",
                     "2026-12-04 8:00 AM Daily", "2026-12-05 8:00 AM Daily"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ThePreviewInWordsSaysWhatWouldHappen) {
  // Takes 9:30 on the 17th, so the event at that time below is sent to a later slot and the
  // sentence about moved notes appears.
  WriteMonth(2026, 12, "179:30 AM Existing\n");
  // Imported without an end, so the same UID with COUNT=9 in the preview counts as a changed
  // version and not as a new repeat.
  ASSERT_TRUE(Import(Event("u", ":20261202T080000", "Swim", "RRULE:FREQ=WEEKLY\r\n")).ok);
  // One event for each sentence, more or less: "a" is added, moved and cut at once; "b" is the
  // all-day note; "c" and "e" are the two new repeats, "e" by its RDATE alone; "u" is the update;
  // "d" is cancelled; "j" is the diary day.
  const ImportPreview preview = exchange::PreviewImportText(
      Data(),
      Calendar(Event("a", ":20261217T093000", "A summary far longer than a note holds") +
               Event("b", ";VALUE=DATE:20261224", "Holiday") +
               Event("c", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY;COUNT=2\r\n") +
               Event("e", ":20261201T110000", "Review", "RDATE:20261211T110000\r\n") +
               Event("u", ":20261202T080000", "Swim", "RRULE:FREQ=WEEKLY;COUNT=9\r\n") +
               Event("d", ":20261217T093000", "Gone", "STATUS:CANCELLED\r\n") +
               Journal("j", "20261217", "Text")),
      {});
  // The whole text is compared, so order, indents and singular or plural count too. The updated
  // series has a sentence of its own and is not among the "2 repeating notes" added.
  EXPECT_EQ(exchange::ImportPreviewText(preview),
            "Would add:\n"
            "  1 note\n"
            "  2 repeating notes\n"
            "  1 all-day note\n"
            "  1 diary day\n"
            "1 repeating note would be updated to the file's changed version\n"
            "1 note would go to a later free time of the same hour: its own time is taken\n"
            "1 summary would be cut to the 24 characters a note holds\n"
            "1 event or entry would be skipped:\n"
            "  1 because it is cancelled\n");
}

TEST_F(ExchangeTest, ThePreviewOfAnUnreadableEventsFileSaysWhichFileAndFilesNothing) {
  // Both components are opened and neither is closed, which is enough for the events file to be
  // refused.
  const std::string damaged = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n";
  WriteFile(InData("EVENTS.ICS"), damaged);
  // The timed note would go to a month file and has no need of the events file, yet it is held
  // back as well: the import is refused as a whole.
  const std::string text = Calendar(Event("a", ":20261217T093000", "Dentist") +
                                    Event("b", ";VALUE=DATE:20261224", "Holiday"));
  const ImportPreview preview = exchange::PreviewImportText(Data(), text, {});
  EXPECT_FALSE(preview.summary.ok);
  // The text is the error and nothing else, so no "Would add:" can suggest that a part would go
  // in.
  EXPECT_EQ(exchange::ImportPreviewText(preview), preview.summary.error);
  // The full path is looked for, since the user has to find the damaged file on disk.
  EXPECT_NE(preview.summary.error.find(InData("EVENTS.ICS")), std::string::npos)
      << preview.summary.error;
  EXPECT_NE(preview.summary.error.find("nothing was imported"), std::string::npos)
      << preview.summary.error;
}

}  // namespace
