// The command line's export and import: exit statuses, the period options and
// the lock the calendar window holds.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "cli/exchange_command.h"
#include "storage/data_directory_lock.h"
#include "tests/exchange/exchange_test_support.h"

using cli::PeriodArguments;
using storage::DataDirectoryLock;

namespace {

// Adds a ready input file to the exchange fixture: one timed event, at 9:30 on 17 December 2026.
class CommandTest : public ExchangeTest {
 protected:
  void WriteIcs() const {
    WriteFile(Path("in.ics"), Calendar(Event("a", ":20261217T093000", "Dentist")));
  }
};

struct BadPeriodCase {
  const char* name;
  PeriodArguments period;
  // A piece of the message that must appear, so that the run is refused for the intended reason.
  const char* why;
};

// The fixture already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class BadPeriodTest : public CommandTest, public ::testing::WithParamInterface<BadPeriodCase> {};

TEST_P(BadPeriodTest, IsABadArgumentForBothDirections) {
  // The input is valid, so only the period can be the cause of the refusal.
  WriteIcs();
  const cli::CommandOutcome exported =
      cli::RunExport(Data(), Path("out.ics"), GetParam().period, 20);
  EXPECT_EQ(exported.status, cli::kExitBadArguments);
  EXPECT_NE(exported.error.find(GetParam().why), std::string::npos) << exported.error;
  // The period is checked before anything is written: export leaves no output file, and below,
  // import does not even create the data directory.
  EXPECT_FALSE(std::filesystem::exists(Path("out.ics")));
  const cli::CommandOutcome imported = cli::RunImport(Data(), Path("in.ics"), GetParam().period);
  EXPECT_EQ(imported.status, cli::kExitBadArguments);
  EXPECT_FALSE(std::filesystem::exists(Data()));
}

// The year 999 case is a well-formed date that lies below the accepted range, and the backwards
// case has two good dates that are wrong only together, ending one day before the start.
INSTANTIATE_TEST_SUITE_P(
    Periods, BadPeriodTest,
    ::testing::Values(BadPeriodCase{"no_such_day", {"2026-02-30", ""}, "--from 2026-02-30"},
                      BadPeriodCase{"month_13", {"", "2026-13-01"}, "--to 2026-13-01"},
                      BadPeriodCase{"other_form", {"17.12.2026", ""}, "YYYY-MM-DD"},
                      BadPeriodCase{"year_999", {"0999-01-01", ""}, "1000 to 9999"},
                      BadPeriodCase{"backwards", {"2026-12-17", "2026-12-16"}, "before it begins"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, ImportTellsWhatItDidOnStandardOutput) {
  WriteIcs();
  const cli::CommandOutcome outcome = cli::RunImport(Data(), Path("in.ics"), {});
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  EXPECT_NE(outcome.output.find("1 note added"), std::string::npos) << outcome.output;
  // A stored line is the day number followed directly by the time: "17" and "9:30 AM" make "179:30
  // AM".
  EXPECT_EQ(Month(2026, 12), "179:30 AM Dentist\n");
}

// Repeating and all-day events are counted as the notes of the events file
// they become; a changed copy as updated; an unreadable events file fails.
TEST_F(CommandTest, ImportTellsTheRepeatingAndAllDayNotes) {
  const std::string standup =
      Event("s", ":20261201T100000", "Standup", "RRULE:FREQ=WEEKLY\r\n");
  WriteFile(Path("in.ics"), Calendar(standup + Event("h", ";VALUE=DATE:20261224", "Holiday") +
                                     Event("t", ";VALUE=DATE:20261228", "Trip")));
  const cli::CommandOutcome first = cli::RunImport(Data(), Path("in.ics"), {});
  EXPECT_EQ(first.status, cli::kExitDone) << first.error;
  // Neither kind counts as an ordinary note, hence the zero in the first line.
  EXPECT_NE(first.output.find("0 notes added\n1 repeating note added\n2 all-day notes added\n"),
            std::string::npos)
      << first.output;

  // The same identifier "s" with a new title: the import has to recognise the note it already has
  // and change it instead of adding a second.
  WriteFile(Path("in.ics"),
            Calendar(Event("s", ":20261201T100000", "Team standup", "RRULE:FREQ=WEEKLY\r\n")));
  const cli::CommandOutcome changed = cli::RunImport(Data(), Path("in.ics"), {});
  EXPECT_EQ(changed.status, cli::kExitDone) << changed.error;
  EXPECT_NE(changed.output.find("0 repeating notes added, 1 updated\n"), std::string::npos)
      << changed.output;

  // An events file that breaks off inside an event.
  WriteFile(InData("EVENTS.ICS"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
  const cli::CommandOutcome refused = cli::RunImport(Data(), Path("in.ics"), {});
  EXPECT_EQ(refused.status, cli::kExitFailed);
  EXPECT_NE(refused.error.find(InData("EVENTS.ICS")), std::string::npos) << refused.error;
  // The refused import must leave the unreadable file byte for byte as it was, so nothing in it is
  // lost.
  EXPECT_EQ(ReadFile(InData("EVENTS.ICS")), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
}

TEST_F(CommandTest, ImportRefusesWhileTheWindowHoldsTheDataDirectory) {
  WriteIcs();
  // Held until the end of the test, so it is still in force while the child runs.
  const DataDirectoryLock window(Data());
  ASSERT_EQ(window.outcome(), DataDirectoryLock::Outcome::Held);
  // The lock is per process; a child is the second program.
  const pid_t child = fork();
  // Test assertions made in the child would not reach the parent's results, so the child folds its
  // checks into an exit status.
  if (child == 0) {
    const cli::CommandOutcome outcome = cli::RunImport(Data(), Path("in.ics"), {});
    const bool told = outcome.error.find("calendar window") != std::string::npos;
    // _exit ends the child at once, without running destructors or the test framework's shutdown,
    // which belong to the parent.
    _exit(outcome.status == cli::kExitFailed && told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has meaning only after a normal exit; a child killed by a signal fails here
  // too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The refusal must come before any note is stored.
  EXPECT_EQ(Month(2026, 12), "");
}

TEST_F(CommandTest, ExportRunsBesideTheWindow) {
  WriteMonth(2026, 12, "179:30 AM Dentist\n");
  const DataDirectoryLock window(Data());
  const cli::CommandOutcome outcome =
      cli::RunExport(Data(), Path("out.ics"), {"2026-12-01", "2026-12-31"}, 20);
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  EXPECT_NE(outcome.output.find("Exported 1 notes and 0 diary days"), std::string::npos)
      << outcome.output;
  // The last argument of RunExport, 20, becomes the length of the exported event: PT20M is twenty
  // minutes.
  EXPECT_EQ(Components(ReadFile(Path("out.ics"))),
            (std::vector<std::string>{"VEVENT 20261217T093000 PT20M Dentist"}));
}

TEST_F(CommandTest, ExportTellsTheRepeatingAndAllDayNotesOfThePeriod) {
  WriteMonth(2026, 12, "179:30 AM Dentist\n");
  // The weekly note begins inside December, while the trip on 1 and 2 March 2027 lies outside. An
  // all-day event's end date is the first day no longer included.
  WriteFile(InData("EVENTS.ICS"),
            Calendar(Event("w", ":20261201T090000", "Team", "RRULE:FREQ=WEEKLY\r\n") +
                     Event("t", ";VALUE=DATE:20270301", "Trip", "DTEND;VALUE=DATE:20270303\r\n")));
  // With no all-day note in the period, the summary leaves that part out instead of reporting
  // zero.
  const cli::CommandOutcome december =
      cli::RunExport(Data(), Path("out.ics"), {"2026-12-01", "2026-12-31"}, 20);
  EXPECT_EQ(december.status, cli::kExitDone) << december.error;
  EXPECT_NE(december.output.find("Exported 1 note, 1 repeating note and 0 diary days"),
            std::string::npos)
      << december.output;
  // Without a period the trip is included, and the all-day part appears.
  const cli::CommandOutcome all = cli::RunExport(Data(), Path("out.ics"), {}, 20);
  EXPECT_NE(all.output.find("Exported 1 note, 1 repeating note, 1 all-day note and 0 diary days"),
            std::string::npos)
      << all.output;
}

// The month's notes are readable, yet the export fails as a whole; a file lacking the repeating
// notes could pass for a complete one.
TEST_F(CommandTest, ADamagedEventsFileFailsTheExportNamingIt) {
  WriteMonth(2026, 12, "179:30 AM Dentist\n");
  WriteFile(InData("EVENTS.ICS"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
  const cli::CommandOutcome outcome = cli::RunExport(Data(), Path("out.ics"), {}, 20);
  EXPECT_EQ(outcome.status, cli::kExitFailed);
  EXPECT_NE(outcome.error.find(InData("EVENTS.ICS")), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find("Nothing was exported."), std::string::npos) << outcome.error;
  EXPECT_FALSE(std::filesystem::exists(Path("out.ics")));
}

// The period's ends are days of the program's calendar, which has a leap day
// in 1900 that other calendars lack.
TEST_F(CommandTest, APeriodMayEndOnALeapDayOnlyThisCalendarHas) {
  // Two notes, one on the 28th and one on the 29th, to separate an accepted period from an
  // exportable day.
  WriteMonth(1900, 2, "289:00 AM Before\n299:00 AM Leap day\n");
  const cli::CommandOutcome outcome =
      cli::RunExport(Data(), Path("out.ics"), {"1900-02-01", "1900-02-29"}, 20);
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  EXPECT_NE(outcome.output.find("Exported 1 notes"), std::string::npos) << outcome.output;
  // The end date is accepted, but the leap day's note is counted as left out: exchanged calendars
  // use Gregorian dates, which have no 29 February 1900.
  EXPECT_NE(outcome.output.find("Left out: 1"), std::string::npos) << outcome.output;
}

// Both failures come from the file path, a missing input and a missing output directory, and must
// give the status for failure, not the one for bad arguments.
TEST_F(CommandTest, AFailedImportOrExportIsStatusOneWithTheReason) {
  const cli::CommandOutcome imported = cli::RunImport(Data(), Path("none.ics"), {});
  EXPECT_EQ(imported.status, cli::kExitFailed);
  EXPECT_NE(imported.error.find("none.ics"), std::string::npos) << imported.error;
  const cli::CommandOutcome exported =
      cli::RunExport(Data(), Path("no/such/dir/out.ics"), {}, 20);
  EXPECT_EQ(exported.status, cli::kExitFailed);
  EXPECT_NE(exported.error.find("could not be written"), std::string::npos) << exported.error;
}

}  // namespace
