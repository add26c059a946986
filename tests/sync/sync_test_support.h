#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sync/caldav_client.h"
#include "sync/memory_local_side.h"
#include "sync/sync_engine.h"

namespace calsync_test {

// One VCALENDAR holding one event, as the export writes a note.
inline std::string EventText(const std::string& uid, const std::string& summary,
                             const std::string& start = "20261217T093000",
                             const std::string& more = "") {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\nUID:" +
         uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:" + start +
         "\r\nDURATION:PT30M\r\nSUMMARY:" + summary + "\r\n" + more + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// A weekly repeat with one occurrence moved: one resource, one UID.
inline std::string RepeatText(const std::string& uid, const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\n"
         "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261201T180000\r\n"
         "DURATION:PT1H\r\nRRULE:FREQ=WEEKLY;COUNT=10\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20261201T000000Z\r\nRECURRENCE-ID:20261208T180000\r\n"
         "DTSTART:20261209T180000\r\nDURATION:PT1H\r\nSUMMARY:" + summary + " (moved)\r\nEND:VEVENT\r\n"
         "END:VCALENDAR\r\n";
}

inline std::string AllDayText(const std::string& uid, const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VEVENT\r\nUID:" +
         uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART;VALUE=DATE:20261224\r\nSUMMARY:" + summary +
         "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

inline std::string JournalText(const std::string& uid, const std::string& text) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vespria//Vespria//EN\r\nBEGIN:VJOURNAL\r\nUID:" +
         uid + "\r\nDTSTAMP:20261201T000000Z\r\nDTSTART;VALUE=DATE:20261217\r\nDESCRIPTION:" + text +
         "\r\nEND:VJOURNAL\r\nEND:VCALENDAR\r\n";
}

// A temporary directory with a data directory in it, removed at the end.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vespria-sync-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = (root_ / "VESPRDAT").string();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path root_;
  std::string data_;
};

}  // namespace calsync_test
