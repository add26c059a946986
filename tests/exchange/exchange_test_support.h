#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calendar/clock.h"
#include "exchange/import_calendar.h"
#include "notes/events_file.h"
#include "notes/note_time.h"
#include "notes/occurrences.h"
#include "tests/support/date_printing.h"
#include "tests/support/test_files.h"

// Every test gets a fresh temporary directory with its own data directory
// (not created until a file is written), a fixed today (17 December 2026) and
// the local time zone Europe/Warsaw, so times convert the same everywhere.
class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-exchange-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = (root_ / "VESPRDAT").string();
    oldZone_ = getenv("TZ") ? getenv("TZ") : "";
    SetZone("Europe/Warsaw");
    calendar::SetFixedClock(calendar::LocalClock{{2026, 12, 17}, calendar::Weekday::Thursday});
  }

  void TearDown() override {
    calendar::ClearFixedClock();
    if (oldZone_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", oldZone_.c_str(), 1);
    }
    tzset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

  const std::string& Data() const { return data_; }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  std::string InData(const std::string& name) const {
    return (std::filesystem::path(data_) / name).string();
  }

  // Imports a calendar text of the given events/entries (inside one VCALENDAR).
  exchange::ImportSummary Import(const std::string& components,
                                 const exchange::ImportOptions& options = {}) {
    return exchange::ImportCalendarText(data_, Calendar(components), options);
  }

  // Texts of a calendar file, for the tables of cases too.
 public:
  static std::string Calendar(const std::string& components) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + components +
           "END:VCALENDAR\r\n";
  }

  static std::string Event(const std::string& uid, const std::string& start,
                           const std::string& summary, const std::string& more = "") {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART" + start +
           "\r\nSUMMARY:" + summary + "\r\n" + more + "END:VEVENT\r\n";
  }

  static std::string Journal(const std::string& uid, const std::string& date,
                             const std::string& description) {
    return "BEGIN:VJOURNAL\r\nUID:" + uid + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" +
           date + "\r\nDESCRIPTION:" + description + "\r\nEND:VJOURNAL\r\n";
  }

 protected:
  // The month file's bytes ("" when there is none), without the mark a file
  // of UTF-8 texts begins with.
  std::string Month(int year, int month) const {
    std::string bytes = ReadFile(InData("MN" + std::to_string(year) + std::to_string(month) + ".MDB"));
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    return bytes;
  }
  void WriteMonth(int year, int month, const std::string& records) const {
    WriteFile(InData("MN" + std::to_string(year) + std::to_string(month) + ".MDB"), records);
  }

  std::string EventsFile() const { return ReadFile(InData("EVENTS.ICS")); }

  // What the schedule lists from the events file on the days from..to, one
  // line an occurrence: "2026-12-08 2:00 PM Standup late", "2026-12-24 all
  // day Holiday" (with " (2/3)" for the second of three days).
  std::vector<std::string> Listed(const calendar::Date& from, const calendar::Date& to) const {
    notes::EventsStore store;
    const notes::EventsResult read = notes::LoadEvents(store, data_);
    EXPECT_TRUE(read.ok) << read.error;
    std::vector<std::string> lines;
    for (const notes::Occurrence& o : notes::OccurrencesIn(store, from, to)) {
      std::string line = calendar::IsoText(o.date) + " " +
                         (o.allDay ? std::string("all day") : notes::TimeText(o.hour, o.minute)) +
                         " " + o.text;
      if (o.spanDays > 1) {
        line += " (" + std::to_string(o.dayOfSpan) + "/" + std::to_string(o.spanDays) + ")";
      }
      lines.push_back(line);
    }
    return lines;
  }

  std::filesystem::path root_;
  std::string data_;
  std::string oldZone_;
};

#include "notes/calendar_file.h"

// libical gives no text for an empty one.
inline const char* OrEmpty(const char* text) { return text ? text : ""; }

// What a calendar text holds, as libical reads it: one line per component,
// "VEVENT 20261217T093000 PT20M Dentist" or "VJOURNAL 20261217 Text".
inline std::vector<std::string> Components(const std::string& text) {
  std::vector<std::string> lines;
  const notes::ParsedCalendar parsed = notes::ParseCalendarText(text);
  for (const ical::Component& calendar : parsed.calendars) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
         c; c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
      const bool event = icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT;
      std::string line = event ? "VEVENT " : "VJOURNAL ";
      line += icaltime_as_ical_string(icalcomponent_get_dtstart(c));
      if (event) {
        line += std::string(" ") + icaldurationtype_as_ical_string(icalcomponent_get_duration(c));
        line += std::string(" ") + OrEmpty(icalcomponent_get_summary(c));
      } else {
        line += std::string(" ") + OrEmpty(icalcomponent_get_description(c));
      }
      lines.push_back(line);
    }
  }
  return lines;
}

inline std::vector<std::string> Uids(const std::string& text) {
  std::vector<std::string> uids;
  const notes::ParsedCalendar parsed = notes::ParseCalendarText(text);
  for (const ical::Component& calendar : parsed.calendars) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
         c; c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
      uids.push_back(icalcomponent_get_uid(c));
    }
  }
  return uids;
}
