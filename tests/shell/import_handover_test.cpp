// Which paths handed over by a second start or over the bus are taken.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/import_handover.h"

// A path handed over by a second start or over the bus is taken only when it
// names a readable regular file.
TEST(CalendarFileProblem, TakesOnlyAnAbsolutePathToARegularFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vespria-handover-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "folder.ics");
  { std::ofstream(dir / "invite.ics") << "BEGIN:VCALENDAR\r\n"; }
  ASSERT_EQ(::mkfifo((dir / "pipe.ics").c_str(), 0600), 0);
  const auto problem = [&dir](const std::string& name) {
    return CalendarFileProblem(QString::fromStdString((dir / name).string())).toStdString();
  };
  EXPECT_EQ(problem("invite.ics"), "");
  EXPECT_EQ(problem("missing.ics"), "it is not there");
  EXPECT_EQ(problem("folder.ics"), "it is not a file");
  EXPECT_EQ(problem("pipe.ics"), "it is not a file");
  EXPECT_EQ(CalendarFileProblem("invite.ics").toStdString(), "it is no absolute path");
  std::filesystem::remove_all(dir);
}
