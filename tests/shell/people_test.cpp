// People starts the companion program found on PATH, with the data
// directory as its one argument and no shell between, or says it is missing.
#include <QTest>
#include <filesystem>
#include <fstream>

#include "resources/ids.h"
#include "tests/shell/cal_window_fixture.h"

namespace {

// Checks how the window launches its companion program by putting a small shell script under that
// program's name in a private directory on PATH. The script records its arguments in a file, and
// the tests poll that file because the program runs as a separate process. SetUp saves PATH and
// TearDown restores it, since the variable belongs to the whole test process. Without
// InstallCompanion the directory stays empty, which serves the case of the missing program.
class PeopleTest : public CalWindowTest {
 protected:
  void SetUp() override {
    CalWindowTest::SetUp();
    oldPath_ = qgetenv("PATH");
    bin_ = tempDir_ / "bin";
    std::filesystem::create_directories(bin_);
  }
  void TearDown() override {
    qputenv("PATH", oldPath_);
    CalWindowTest::TearDown();
  }
  // A stand-in companion that writes each argument on a line of its own.
  void InstallCompanion() {
    const std::filesystem::path program = bin_ / "ZELPH.EXE";
    // One line per argument, so a path split at its spaces would show as several lines. The list
    // goes to a .tmp file that is then renamed, so a polling test cannot read it half written.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                           << (tempDir_ / "companion-args").string() << ".tmp\nmv "
                           << (tempDir_ / "companion-args").string() << ".tmp "
                           << (tempDir_ / "companion-args").string() << "\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The private directory comes first and wins the lookup; the old PATH stays behind it because
    // the script needs mv.
    qputenv("PATH", QByteArray(bin_.c_str()) + ":" + oldPath_);
  }
  std::string Arguments() { return ReadFile((tempDir_ / "companion-args").string()); }

  QByteArray oldPath_;
  std::filesystem::path bin_;
};

TEST_F(PeopleTest, StartsTheCompanionWithTheDataDirectory) {
  InstallCompanion();
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  Key(Qt::Key_P, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(!Arguments().empty(), 5000);
  // Exactly one argument, and absolute although the data directory is given relative to the
  // current one.
  EXPECT_EQ(Arguments(), (std::filesystem::current_path() / "VESPRDAT").string() + "\n");
  EXPECT_TRUE(boxes_.empty());
  // People draws nothing and leaves the marks as they were.
  EXPECT_FALSE(window().Drawing().empty());
  EXPECT_FALSE(window().KillTimer(id::timer::kRedraw));
}

TEST_F(PeopleTest, NoPartOfTheArgumentIsReadByAShell) {
  InstallCompanion();
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  // A shell would run both touch commands and leave the two files looked for below. Passed on
  // untouched, the text is just an odd directory name with spaces in it.
  state().dataDirectory = "DATA $(touch pwned); touch pwned2";
  TriggerMenu({"&Edit", "&People\tCtrl+P"});
  QTRY_VERIFY_WITH_TIMEOUT(!Arguments().empty(), 5000);
  EXPECT_EQ(Arguments(), (std::filesystem::current_path() / state().dataDirectory).string() + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST_F(PeopleTest, SaysSoWhenTheCompanionIsNotInstalled) {
  // PATH is the empty directory alone, so a companion installed on the machine cannot be found.
  qputenv("PATH", QByteArray(bin_.c_str()));
  Start({1995, 1, 10}, calendar::Weekday::Tuesday);
  Key(Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Not installed in the VESPRIA directory of hard disk.");
  EXPECT_EQ(boxes_[0].caption, "ZELPH.EXE");
  EXPECT_EQ(boxes_[0].icon, platform::MessageIcon::None);
  EXPECT_EQ(boxes_[0].owner, nullptr);
  EXPECT_EQ(boxes_[0].buttons, platform::MessageButtons::Ok);
  EXPECT_FALSE(window().Drawing().empty());
}

}  // namespace
