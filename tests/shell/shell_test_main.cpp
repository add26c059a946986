#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Settings and anything else Qt keeps per user go to a directory of the
  // run's own, never the developer's home.
  std::string pattern = (std::filesystem::temp_directory_path() / "vespria-home-XXXXXX").string();
  const std::filesystem::path home = mkdtemp(pattern.data());
  qputenv("HOME", home.string().c_str());
  qputenv("XDG_CONFIG_HOME", (home / "config").string().c_str());
  int status = 0;
  {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("VespriaTests");
    QCoreApplication::setApplicationName("VespriaShellTests");
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(home);
  return status;
}
