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

// The second start names the data directory as every message about the
// lock does: in full, not as the relative "VESPRDAT" it was started with.
TEST(HandOverFailure, NamesTheDataDirectoryInFull) {
  const std::string whole = std::filesystem::current_path() / "VESPRDAT";
  EXPECT_EQ(HandOverFailure("/tmp/invite.ics", "", "VESPRDAT"),
            "Vespria is open on the data in " + whole +
                ", but that window could not be reached to import /tmp/invite.ics.\n\nUse File, "
                "Import... in the open window.");
  EXPECT_EQ(HandOverFailure("/tmp/invite.ics", "it is not there", "VESPRDAT"),
            "/tmp/invite.ics cannot be imported: it is not there.");
}
