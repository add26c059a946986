// The export and the reminders read a month's notes through the one walk, so
// a line that is not exported is not reminded of either, and back.
#include <cstdio>
#include <memory>

#include "exchange/export_calendar.h"
#include "notes/month_notes_file.h"
#include "reminders/rules/reminder.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/support/cut_time_note.h"

namespace {

using NotesAgreeTest = ExchangeTest;

struct AgreeCase {
  const char* name;
  const char* records;  // December 2026
  std::vector<std::string> starts;  // DTSTARTs of what both give, in order
};

TEST_F(NotesAgreeTest, WhatIsExportedIsWhatIsRemindedOf) {
  // The lines marked "once reminded" were reminded of but never exported.
  const AgreeCase cases[] = {
      {"a note", "179:30 AM Dentist\n", {"20261217T093000"}},
      {"trailing blanks", "179:30 AM Dentist   \n", {"20261217T093000"}},
      {"a bare time", "1711:00 AM\n", {}},
      {"a note of blanks, once reminded", "179:30 AM   \n", {}},
      {"a foreign line without AM or PM, once reminded", "17noon lunch\n", {}},
      {"a mix",
       "019:00 AM New month\n"
       "1710:05 PM Call, then sleep\n"
       "179:30 AM  \n"
       "3111:55 PM Last\n",
       {"20261201T090000", "20261217T220500", "20261231T235500"}},
  };
  auto store = std::make_unique<notes::NotesStore>();
  for (const AgreeCase& c : cases) {
    std::filesystem::remove_all(Data());
    WriteMonth(2026, 12, c.records);

    std::string text;
    const exchange::ExportResult exported = exchange::BuildCalendarText(Data(), {}, text);
    ASSERT_TRUE(exported.ok) << c.name << ": " << exported.error;
    std::vector<std::string> exportedStarts;
    for (const std::string& line : Components(text)) exportedStarts.push_back(line.substr(7, 15));

    ASSERT_TRUE(notes::LoadMonthNotes(*store, Data(), {2026, 12}).ok) << c.name;
    std::vector<reminders::Reminder> list;
    reminders::AppendMonthReminders(*store, {2026, 12}, list);
    std::vector<std::string> remindedStarts;
    for (const reminders::Reminder& r : list) {
      char start[16];
      std::snprintf(start, sizeof start, "%04d%02d%02dT%02d%02d00", r.date.year, r.date.month,
                    r.date.day, r.hour, r.minute);
      remindedStarts.push_back(start);
    }

    EXPECT_EQ(exportedStarts, c.starts) << c.name;
    EXPECT_EQ(remindedStarts, c.starts) << c.name;
  }
}

// A note whose text names another time than its slot is where its slot is,
// for the export as for the reminders (the export once took the text's time).
TEST_F(NotesAgreeTest, ANoteWhoseTextNamesAnotherTimeIsExportedAndRemindedAtItsSlot) {
  WriteFile(InData("MN202612.MDB"), CutTimeMonthFile(17));
  std::string text;
  const exchange::ExportResult exported = exchange::BuildCalendarText(Data(), {}, text);
  ASSERT_TRUE(exported.ok) << exported.error;
  ASSERT_EQ(Components(text).size(), 1u) << text;
  EXPECT_EQ(Components(text).front().substr(7, 15), "20261217T013500");
  EXPECT_NE(text.find("UID:20261217T013500-note@vespria\r\n"), std::string::npos) << text;

  auto store = std::make_unique<notes::NotesStore>();
  ASSERT_TRUE(notes::LoadMonthNotes(*store, Data(), {2026, 12}).ok);
  std::vector<reminders::Reminder> list;
  reminders::AppendMonthReminders(*store, {2026, 12}, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().hour, kCutTimeHour);
  EXPECT_EQ(list.front().minute, kCutTimeMinute);
}

}  // namespace
