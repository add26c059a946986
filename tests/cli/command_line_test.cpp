// What the program takes from its command line, the calendar file of
// `vespria FILE.ics` among it.
#include <gtest/gtest.h>

#include <QStringList>

#include "cli/command_line.h"

namespace {

using cli::CommandLine;
using cli::ParseCommandLine;
using cli::UsageText;

// Feeds argument lists to ParseCommandLine and compares the CommandLine that comes back. The table
// of rows runs through one parameterized test that looks at the mode, the file and, where a row
// gives one, the exact message. The plain tests after it read the fields the table leaves out: the
// account, the choices of a sync, the agenda's options and the text to add. Every test parses its
// own lists and shares no state, so their order does not matter.
struct LineCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  QStringList arguments;
  CommandLine::Mode mode;
  // Compared for Mode::Bad rows too, so it also fixes what a refused line leaves in the field.
  QString file;
  // Left out of a row, it stays empty and the wording goes unchecked.
  QString message = {};  // for Mode::Bad: what the program says is wrong
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

// A wrong mode prints the parser's own message, which tells why a line was refused. The checks are
// EXPECTs, so the file and the message are still compared after the mode differs.
TEST_P(CommandLineTest, ReadsTheModeAndFile) {
  // The list starts at the first argument, without the program's name: an empty list is a plain
  // start.
  const CommandLine line = ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(line.mode, GetParam().mode) << line.message.toStdString();
  EXPECT_EQ(line.file, GetParam().file);
  if (!GetParam().message.isEmpty()) {
    EXPECT_EQ(line.message, GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        LineCase{"nothing", {}, CommandLine::Mode::Window, ""},
        LineCase{"a_calendar_file", {"invite.ics"}, CommandLine::Mode::Window, "invite.ics"},
        LineCase{"a_file_address",
                 {"file:///tmp/My%20invite.ics"},
                 CommandLine::Mode::Window,
                 "/tmp/My invite.ics"},
        LineCase{"a_file_and_a_day",
                 {"--day", "2026-12-17", "a.ics"},
                 CommandLine::Mode::Window,
                 "a.ics"},
        LineCase{"two_files", {"a.ics", "b.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"a_file_beside_import",
                 {"--import", "a.ics", "b.ics"},
                 CommandLine::Mode::Bad,
                 "a.ics"},
        LineCase{"a_file_beside_reminders", {"--reminders", "a.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"import", {"--import", "a.ics"}, CommandLine::Mode::Import, "a.ics"},
        LineCase{"sync", {"--sync"}, CommandLine::Mode::Sync, ""},
        LineCase{
            "sync_set_up",
            {"--sync", "--server", "https://dav.example/", "--user", "ann", "--password-stdin"},
            CommandLine::Mode::Sync,
            ""},
        LineCase{"an_account_without_sync",
                 {"--server", "https://dav.example/"},
                 CommandLine::Mode::Bad,
                 ""},
        LineCase{"sync_beside_import", {"--sync", "--import", "a.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"a_password_as_an_argument",
                 {"--sync", "--password", "s3cret"},
                 CommandLine::Mode::Bad,
                 ""},
        LineCase{"a_file_beside_sync", {"--sync", "a.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"help", {"--help"}, CommandLine::Mode::Help, ""},
        LineCase{"reminders", {"--reminders"}, CommandLine::Mode::Reminders, ""},
        LineCase{"export",
                 {"--export", "out.ics", "--from", "2026-01-01"},
                 CommandLine::Mode::Export,
                 "out.ics"},
        LineCase{"print_pdf",
                 {"--print-pdf", "m.pdf", "--month", "1995-03"},
                 CommandLine::Mode::PrintPdf,
                 "m.pdf"},
        LineCase{"an_unknown_option",
                 {"--frobnicate"},
                 CommandLine::Mode::Bad,
                 "",
                 "Unknown option 'frobnicate'."},
        LineCase{"export_beside_import",
                 {"--export", "a.ics", "--import", "b.ics"},
                 CommandLine::Mode::Bad,
                 "",
                 "Give only one of --reminders, --export, --import, --print-pdf, --sync, --agenda "
                 "and --add."},
        LineCase{"a_period_without_exchange",
                 {"--print-pdf", "m.pdf", "--to", "2026-01-01"},
                 CommandLine::Mode::Bad,
                 "m.pdf",
                 "--from and --to go with --export or --import, --from also with --agenda."},
        LineCase{"agenda",
                 {"--agenda", "--days", "31", "--from", "2027-01-05", "--format", "json"},
                 CommandLine::Mode::Agenda,
                 ""},
        LineCase{"agenda_with_to",
                 {"--agenda", "--to", "2027-01-05"},
                 CommandLine::Mode::Bad,
                 "",
                 "--agenda takes --from and --days, not --to."},
        LineCase{"days_without_agenda",
                 {"--export", "a.ics", "--days", "3"},
                 CommandLine::Mode::Bad,
                 "a.ics",
                 "--days and --format go with --agenda."},
        LineCase{"add", {"--add", "tomorrow 9:30 Dentist"}, CommandLine::Mode::Add, ""},
        LineCase{"add_beside_agenda", {"--add", "x", "--agenda"}, CommandLine::Mode::Bad, ""},
        LineCase{"a_month_without_print",
                 {"--export", "a.ics", "--month", "1995-03"},
                 CommandLine::Mode::Bad,
                 "a.ics",
                 "--month goes with --print-pdf."},
        LineCase{"a_day_beside_sync",
                 {"--sync", "--day", "2026-12-17"},
                 CommandLine::Mode::Bad,
                 "",
                 "--day goes with the window only."},
        LineCase{
            "an_account_beside_export",
            {"--export", "a.ics", "--user", "ann"},
            CommandLine::Mode::Bad,
            "a.ics",
            "--server, --user, --calendar, --password-stdin, --allow-deletions, --keep, --item and "
            "--trust-fingerprint go with --sync."},
        LineCase{
            "a_keep_beside_import",
            {"--import", "a.ics", "--keep", "mine"},
            CommandLine::Mode::Bad,
            "a.ics",
            "--server, --user, --calendar, --password-stdin, --allow-deletions, --keep, --item and "
            "--trust-fingerprint go with --sync."}),
    [](const auto& info) { return std::string(info.param.name); });

// The server keeps its closing slash and the calendar its path form: the parser hands the values
// on without rewriting them.
TEST(CommandLineSync, ReadsTheAccountAsGiven) {
  // --password-stdin takes no value; it stands last here and only sets a flag.
  const CommandLine line = ParseCommandLine({"--sync", "--server", "https://dav.example/", "--user", "ann",
                                             "--calendar", "/ann/work/", "--password-stdin"});
  // An ASSERT, since on a refused line the field checks below would only add failures that hide
  // the reason.
  ASSERT_EQ(line.mode, CommandLine::Mode::Sync) << line.message.toStdString();
  EXPECT_EQ(line.server, "https://dav.example/");
  EXPECT_EQ(line.user, "ann");
  EXPECT_EQ(line.calendar, "/ann/work/");
  EXPECT_TRUE(line.passwordStdin);
  // The same option left out: shows that the flag is off by default and that the true value above
  // came from the argument.
  EXPECT_FALSE(ParseCommandLine({"--sync"}).passwordStdin);
}

// The item is one argument with spaces in it and must come back unsplit. "AB:CD" is accepted as it
// stands, so the form of a fingerprint is not judged at this stage.
TEST(CommandLineSync, ReadsTheSyncsChoicesAsGiven) {
  const CommandLine line =
      ParseCommandLine({"--sync", "--keep", "theirs", "--item", "2027-01-05 9:30 AM",
                        "--allow-deletions", "--trust-fingerprint", "AB:CD"});
  ASSERT_EQ(line.mode, CommandLine::Mode::Sync) << line.message.toStdString();
  EXPECT_EQ(line.keep, "theirs");
  EXPECT_EQ(line.item, "2027-01-05 9:30 AM");
  EXPECT_TRUE(line.allowDeletions);
  EXPECT_EQ(line.trustFingerprint, "AB:CD");
  // Deletions have to be asked for: a bare --sync leaves the flag false.
  EXPECT_FALSE(ParseCommandLine({"--sync"}).allowDeletions);
}

// "x" is no number of days and "yaml" goes through as a format just the same: the line is still
// Mode::Agenda, not Bad. The fields therefore hold text, and whoever reads them must be ready for
// values that make no sense.
TEST(CommandLineAgenda, ReadsItsOptionsAsGiven) {
  const CommandLine line =
      ParseCommandLine({"--agenda", "--days", "x", "--from", "2027-01-05", "--format", "yaml"});
  ASSERT_EQ(line.mode, CommandLine::Mode::Agenda) << line.message.toStdString();
  EXPECT_EQ(line.days, "x");  // the command checks them, with its usage line
  EXPECT_EQ(line.from, "2027-01-05");
  EXPECT_EQ(line.format, "yaml");
  // The whole argument lands in addText; the parser does not separate the day or the time from the
  // title.
  EXPECT_EQ(ParseCommandLine({"--add", "fri 18:00 Choir"}).addText, "fri 18:00 Choir");
}

TEST(CommandLineUsage, NamesTheFile) {
  // A literal search, brackets included; a failure prints the whole usage text.
  EXPECT_TRUE(UsageText().contains("[FILE]")) << UsageText().toStdString();
}

}  // namespace
