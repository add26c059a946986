/*
 * Shared helpers for the reminder tests: short ways to build moments and reminders, and a fixture
 * that gives each test its own directory on disk.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reminders/rules/due_rules.h"
#include "reminders/rules/local_time.h"
#include "tests/support/date_printing.h"
#include "tests/support/test_files.h"

namespace reminders_test {

using calendar::Date;

// Local seconds of a date and time: At({2024, 5, 6}, 9, 30).
inline int64_t At(const Date& date, int hour, int minute, int second = 0) {
  return reminders::LocalSeconds(date, hour, minute, second);
}

// A reminder as a month file would give it.
inline reminders::Reminder Note(const Date& date, int hour, int minute, const std::string& text) {
  reminders::Reminder reminder;
  reminder.date = date;
  reminder.hour = hour;
  reminder.minute = minute;
  // Slots are five minutes long, counted from midnight: 9:30 gives 9 * 12 + 6 = 114. 9:33 falls in
  // the same slot, and only minute tells them apart.
  reminder.slot = hour * 12 + minute / 5;
  reminder.text = text;
  return reminder;
}

inline std::vector<std::string> Texts(const std::vector<reminders::Reminder>& list) {
  std::vector<std::string> texts;
  for (const auto& reminder : list) texts.push_back(reminder.text);
  return texts;
}

// A fresh temporary directory for each test, removed afterwards.
class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-reminders-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }
  std::string Path(const std::string& name) const { return directory_ + "/" + name; }
  // Only the path is given; SetUp does not create this directory, so a test can also run without
  // one.
  std::string DataDirectory() const { return Path("VESPRDAT"); }

  std::string directory_;
};

}  // namespace reminders_test
