// What the program takes from its command line, the calendar file of
// `vespria FILE.ics` among it.
#include <gtest/gtest.h>

#include <QStringList>

#include "shell/command_line.h"

namespace {

struct LineCase {
  const char* name;
  QStringList arguments;
  CommandLine::Mode mode;
  QString file;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsTheModeAndFile) {
  const CommandLine line = ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(line.mode, GetParam().mode) << line.message.toStdString();
  EXPECT_EQ(line.file, GetParam().file);
}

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
        LineCase{"import", {"--import", "a.ics"}, CommandLine::Mode::Import, "a.ics"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineUsage, NamesTheFile) {
  EXPECT_TRUE(UsageText().contains("[FILE]")) << UsageText().toStdString();
}

}  // namespace
