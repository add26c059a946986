#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "notes/events_file.h"
#include "notes/events_text.h"
#include "tests/support/test_files.h"

// Each test has a temporary directory of its own, holding the data
// directory "VESPRDAT"; paths are handed in full, the current directory is
// never used.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-events-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    data_ = directory_ + "/VESPRDAT";
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(data_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(directory_, ec);
  }

  std::string EventsPath() const { return notes::EventsFileName(data_); }

  // Writes the file as another program would: a new file renamed over the
  // old one, so its stamp surely changes.
  void WriteAsOtherProgram(const std::string& bytes) {
    const std::string temporary = directory_ + "/other.tmp";
    WriteFile(temporary, bytes);
    std::filesystem::create_directories(data_);
    std::filesystem::rename(temporary, EventsPath());
  }

  std::string directory_;
  std::string data_;
};

// A calendar of yearly all-day notes, one per (UID, summary).
inline std::string CalendarText(const std::vector<std::pair<std::string, std::string>>& notes) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n";
  for (const auto& [uid, summary] : notes) {
    text += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\n" +
            "DTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:" + summary +
            "\r\nEND:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

// UID -> summary of every VEVENT of the calendar.
inline std::map<std::string, std::string> SummariesOf(icalcomponent* calendar) {
  std::map<std::string, std::string> summaries;
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* uid = icalcomponent_get_uid(c);
    const char* summary = icalcomponent_get_summary(c);
    summaries[uid ? uid : ""] = summary ? summary : "";
  }
  return summaries;
}

inline icalcomponent* EventOfUid(icalcomponent* calendar, const std::string& uid) {
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* own = icalcomponent_get_uid(c);
    if (own && uid == own) return c;
  }
  return nullptr;
}
