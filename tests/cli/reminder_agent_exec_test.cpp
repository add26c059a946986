// Where `vespria --reminders` finds the agent program: beside itself first,
// then on PATH; a file that cannot run does not count.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "cli/reminder_agent_exec.h"

namespace {

using cli::FindReminderAgent;

// Builds a small tree in a temporary directory and checks which agent file FindReminderAgent
// picks, given the running program's path and a PATH-like string. Each row decides which copies
// exist and whether the one beside the program can run; the expected answer is the full path that
// Make returned. The last test works in the current directory instead, to cover an empty PATH
// entry.
struct LookupCase {
  const char* name;
  bool besideSelf;      // an agent in the running program's directory
  bool besideRunnable;  // ... with its execute bit
  bool onPath;          // an agent in the second PATH directory
  const char* found;    // "beside", "path" or "" (none)
};

// GoogleTest finds this by its name and argument type, and shows the row's name where it would
// otherwise dump bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
  *out << c.name;
}

class ReminderAgentLookupTest : public ::testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(directory_.isValid()); }

  // Both kinds of file have the same content; only the owner's execute bit differs (0700 or 0600),
  // so nothing else can explain a skipped file.
  std::string Make(const std::string& subdirectory, bool runnable) {
    const std::filesystem::path folder = Path(subdirectory);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "vespria-reminders").string();
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), runnable ? 0700 : 0600);
    return file;
  }
  std::filesystem::path Path(const std::string& subdirectory) const {
    return std::filesystem::path(directory_.path().toStdString()) / subdirectory;
  }

  QTemporaryDir directory_;
};

TEST_P(ReminderAgentLookupTest, FindsTheAgentProgram) {
  const LookupCase& c = GetParam();
  std::filesystem::create_directories(Path("bin"));
  // No file is made at this path, only its folder.
  const std::string self = (Path("bin") / "vespria").string();
  std::string beside, onPath;
  if (c.besideSelf) beside = Make("bin", c.besideRunnable);
  if (c.onPath) onPath = Make("second", true);
  // Exists but stays empty, so the lookup has to go on to the second entry.
  std::filesystem::create_directories(Path("first"));
  const std::string searchPath = Path("first").string() + ":" + Path("second").string();
  const std::string expected = std::string(c.found) == "beside" ? beside
                               : std::string(c.found) == "path" ? onPath
                                                                : std::string();
  EXPECT_EQ(FindReminderAgent(self, searchPath), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderAgentLookupTest,
    ::testing::Values(LookupCase{"BesideWins", true, true, true, "beside"},
                      LookupCase{"OnlyBeside", true, true, false, "beside"},
                      LookupCase{"OnlyOnPath", false, false, true, "path"},
                      LookupCase{"BesideNotRunnable", true, false, true, "path"},
                      LookupCase{"Nowhere", false, false, false, ""},
                      LookupCase{"NotRunnableAndNoneOnPath", true, false, false, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(ReminderAgentLookup, AnEmptyPathEntryIsTheCurrentDirectory) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  // The current directory belongs to the whole process, so it is put back before the result is
  // checked and before the temporary directory is removed.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(directory.path().toStdString());
  const std::string file = "vespria-reminders";
  std::ofstream(file) << "#!/bin/sh\n";
  ::chmod(file.c_str(), 0700);
  // The closing colon leaves an empty second entry, which is searched as "." and gives
  // "./vespria-reminders".
  const std::string found = FindReminderAgent("", "/nonexistent:");
  std::filesystem::current_path(previous);
  EXPECT_EQ(found, "./vespria-reminders");
}

}  // namespace
