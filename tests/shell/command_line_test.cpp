// What the program takes from its command line, the calendar file of
// `vespria FILE.ics` among it, and which handed-over paths are taken.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <filesystem>
#include <fstream>

#include "shell/command_line.h"
#include "shell/import_handover.h"

namespace {

struct LineCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  QStringList arguments;
  CommandLine::Mode mode;
  // Compared for refused command lines too: with "--import a.ics b.ics" the first file is still
  // reported, while two bare files leave it empty.
  QString file;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsTheModeAndFile) {
  const CommandLine line = ParseCommandLine(GetParam().arguments);
  // The parser's own message is printed on a mismatch, which tells why a line was refused.
  EXPECT_EQ(line.mode, GetParam().mode) << line.message.toStdString();
  EXPECT_EQ(line.file, GetParam().file);
}

// A file address is turned into a plain path with its escapes decoded, so %20 becomes a space. The
// value after --day is not counted as a file, which leaves a.ics as the only one. Account options
// need --sync, and a password given as an argument is refused, while --password-stdin is accepted.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        LineCase{"nothing", {}, CommandLine::Mode::Window, ""},
        LineCase{"a_calendar_file", {"invite.ics"}, CommandLine::Mode::Window, "invite.ics"},
        LineCase{"a_file_address", {"file:///tmp/My%20invite.ics"}, CommandLine::Mode::Window,
                 "/tmp/My invite.ics"},
        LineCase{"a_file_and_a_day", {"--day", "2026-12-17", "a.ics"}, CommandLine::Mode::Window,
                 "a.ics"},
        LineCase{"two_files", {"a.ics", "b.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"a_file_beside_import", {"--import", "a.ics", "b.ics"}, CommandLine::Mode::Bad,
                 "a.ics"},
        LineCase{"a_file_beside_reminders", {"--reminders", "a.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"import", {"--import", "a.ics"}, CommandLine::Mode::Import, "a.ics"},
        LineCase{"sync", {"--sync"}, CommandLine::Mode::Sync, ""},
        LineCase{"sync_set_up",
                 {"--sync", "--server", "https://dav.example/", "--user", "ann", "--password-stdin"},
                 CommandLine::Mode::Sync, ""},
        LineCase{"an_account_without_sync", {"--server", "https://dav.example/"},
                 CommandLine::Mode::Bad, ""},
        LineCase{"sync_beside_import", {"--sync", "--import", "a.ics"}, CommandLine::Mode::Bad, ""},
        LineCase{"a_password_as_an_argument", {"--sync", "--password", "s3cret"}, CommandLine::Mode::Bad, ""},
        LineCase{"a_file_beside_sync", {"--sync", "a.ics"}, CommandLine::Mode::Bad, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above compares only mode and file, so the account fields are checked here. Address and
// calendar path must come back unchanged, with their trailing slashes.
TEST(CommandLineSync, ReadsTheAccountAsGiven) {
  const CommandLine line = ParseCommandLine({"--sync", "--server", "https://dav.example/", "--user", "ann",
                                             "--calendar", "/ann/work/", "--password-stdin"});
  // The fields below mean something only if the line was accepted, so a refusal ends the test
  // here.
  ASSERT_EQ(line.mode, CommandLine::Mode::Sync) << line.message.toStdString();
  EXPECT_EQ(line.server, "https://dav.example/");
  EXPECT_EQ(line.user, "ann");
  EXPECT_EQ(line.calendar, "/ann/work/");
  EXPECT_TRUE(line.passwordStdin);
  // A plain --sync is a full command as well, and then no password is to be read from standard
  // input.
  EXPECT_FALSE(ParseCommandLine({"--sync"}).passwordStdin);
}

TEST(CommandLineUsage, NamesTheFile) {
  EXPECT_TRUE(UsageText().contains("[FILE]")) << UsageText().toStdString();
}

}  // namespace

// A path handed over by a second start or over the bus is taken only when it
// names a readable regular file.
TEST(CalendarFileProblem, TakesOnlyAnAbsolutePathToARegularFile) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vespria-handover-" + std::to_string(::getpid()));
  // Makes the parent directory and, inside it, a directory whose name ends like a calendar file,
  // so the name alone cannot get it accepted.
  std::filesystem::create_directories(dir / "folder.ics");
  { std::ofstream(dir / "invite.ics") << "BEGIN:VCALENDAR\r\n"; }
  // A pipe exists and has a path like any file, but opening one to read can block until a writer
  // comes, so it has to be refused by its type.
  ASSERT_EQ(::mkfifo((dir / "pipe.ics").c_str(), 0600), 0);
  const auto problem = [&dir](const std::string& name) {
    return CalendarFileProblem(QString::fromStdString((dir / name).string())).toStdString();
  };
  // An empty text means that the path is taken; any other text is the reason for refusing it.
  EXPECT_EQ(problem("invite.ics"), "");
  EXPECT_EQ(problem("missing.ics"), "it is not there");
  EXPECT_EQ(problem("folder.ics"), "it is not a file");
  EXPECT_EQ(problem("pipe.ics"), "it is not a file");
  // Called without the helper, which would put the directory in front and make the path absolute.
  EXPECT_EQ(CalendarFileProblem("invite.ics").toStdString(), "it is no absolute path");
  std::filesystem::remove_all(dir);
}
