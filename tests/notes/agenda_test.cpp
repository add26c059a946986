// The agenda of this computer's calendar: month notes and the occurrences
// of repeating and all-day notes, day by day in the schedule's order, over
// month and year ends, with a repeat's taken-out and moved days, an all-day
// note over several days and 29 February; and the merge of several sources.
#include "notes/agenda.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "notes/month_notes_file.h"
#include "notes/store_note.h"
#include "notes/this_computer_items.h"
#include "tests/notes/events_test_support.h"

using namespace notes;
using calendar::Date;

namespace {

// "2027-01-31 9:30 AM Dentist", with " ↻" when it repeats and the
// calendar's name when it is not this computer.
std::vector<std::string> Lines(const std::vector<AgendaDay>& agenda) {
  std::vector<std::string> lines;
  for (const AgendaDay& day : agenda) {
    for (const AgendaItem& item : day.items) {
      // An item filed under the wrong day fails here; the line below prints the day's date and
      // would hide it.
      EXPECT_EQ(item.date, day.date);
      std::string line = calendar::IsoText(day.date) + " " + AgendaTimeText(item) + " " + item.text;
      if (item.repeating) line += " \u21BB";
      if (item.calendar != kThisComputerName) line += " (" + item.calendar + ")";
      lines.push_back(line);
    }
  }
  return lines;
}

// The start times are floating, without a zone or Z, so 8:00 stays 8:00. DTEND is exclusive: the
// trip from 30 January to 2 February covers three days, the last being 1 February. UNTIL at
// 23:59:59 on 1 February still lets in that day's 8:00 occurrence.
constexpr const char* kEvents =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
    // Weekly on Mondays from 28 December 2026; 11 January taken out, 18
    // January moved to the 19th at 9:30; the last on 1 February.
    "BEGIN:VEVENT\r\nUID:standup\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Standup\r\n"
    "DTSTART:20261228T080000\r\nRRULE:FREQ=WEEKLY;UNTIL=20270201T235959\r\nEXDATE:"
    "20270111T080000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Standup moved\r\n"
    "RECURRENCE-ID:20270118T080000\r\nDTSTART:20270119T093000\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:trip\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Trip\r\n"
    "DTSTART;VALUE=DATE:20270130\r\nDTEND;VALUE=DATE:20270202\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:leap\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Leap day\r\n"
    "DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

struct Filed {
  Date date;
  const char* time;
  const char* note;
};

// Coffee shares its day and hour with a Standup, Dentist falls inside the trip and Leap lunch on
// the leap day, so the cases below can check the order among them.
const Filed kNotes[] = {
    {{2026, 12, 31}, "11:00 PM", "Party"},     {{2027, 1, 1}, "10:00 AM", "Caf\xC3\xA9 brunch"},
    {{2027, 1, 4}, "8:00 AM", "Coffee"},       {{2027, 1, 31}, "9:30 AM", "Dentist"},
    {{2028, 2, 29}, "12:00 PM", "Leap lunch"},
};

class AgendaTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    const char* tz = getenv("TZ");
    oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    // The zone is fixed so that results do not depend on the machine; tzset makes the C library
    // read the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    std::filesystem::create_directories(data_);
    WriteFile(EventsPath(), kEvents);
    auto store = std::make_unique<NotesStore>();
    // Three of the notes share January 2027, so that month is loaded, added to and saved three
    // times. A failed ASSERT leaves only SetUp, but GoogleTest then skips the test body and still
    // runs TearDown.
    for (const Filed& filed : kNotes) {
      ASSERT_TRUE(LoadMonthNotes(*store, data_, filed.date.Month()).ok);
      ASSERT_EQ(FileNote(*store, filed.date, filed.time, filed.note), StoreResult::Stored);
      ASSERT_TRUE(SaveMonthNotes(*store, data_).ok);
    }
  }
  // The environment belongs to the whole process, so the old zone has to return before the next
  // test. The optional keeps a TZ that was unset apart from one set to an empty string.
  void TearDown() override {
    if (oldTz_)
      setenv("TZ", oldTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    EventsTest::TearDown();
  }
  std::optional<std::string> oldTz_;
};

struct AgendaCase {
  const char* name;
  Date from;
  int days;
  std::vector<std::string> lines;
};

class AgendaCases : public AgendaTest, public ::testing::WithParamInterface<AgendaCase> {};

TEST_P(AgendaCases, ListsEveryItemDayByDayInTheSchedulesOrder) {
  const AgendaCase& c = GetParam();
  ThisComputerItems computer(data_);
  const std::vector<AgendaDay> agenda = ListAgenda({&computer}, c.from, c.days);
  // Days without items still get an entry: YearEnd asks for four days and gets four, though just
  // two of them print a line.
  ASSERT_EQ(agenda.size(), static_cast<std::size_t>(c.days));
  EXPECT_EQ(agenda.front().date, c.from);
  EXPECT_EQ(agenda.back().date, calendar::AddDays(c.from, c.days - 1));
  EXPECT_EQ(Lines(agenda), c.lines);
  EXPECT_TRUE(computer.Problems().empty());
}

// TakenOutAndMovedDays runs from 5 to 25 January: the 11th is excluded and the 18th shows up on
// the 19th at its new time, leaving two lines. OneDayAlone starts in the middle of the trip and
// must still number it 2 of 3, counted from the note's own start.
INSTANTIATE_TEST_SUITE_P(
    Days, AgendaCases,
    ::testing::Values(
        AgendaCase{"YearEnd",
                   {2026, 12, 30},
                   4,
                   {"2026-12-31 11:00 PM Party", "2027-01-01 10:00 AM Caf\xC3\xA9 brunch"}},
        AgendaCase{"MonthEndAndSpan",
                   {2027, 1, 29},
                   5,
                   {"2027-01-30 All day (1 of 3) Trip", "2027-01-31 All day (2 of 3) Trip",
                    "2027-01-31 9:30 AM Dentist", "2027-02-01 All day (3 of 3) Trip",
                    "2027-02-01 8:00 AM Standup \u21BB"}},
        AgendaCase{"MonthNoteBeforeRepeatAtItsTime",
                   {2027, 1, 4},
                   1,
                   {"2027-01-04 8:00 AM Coffee", "2027-01-04 8:00 AM Standup \u21BB"}},
        AgendaCase{
            "TakenOutAndMovedDays",
            {2027, 1, 5},
            21,
            {"2027-01-19 9:30 AM Standup moved \u21BB", "2027-01-25 8:00 AM Standup \u21BB"}},
        AgendaCase{"LeapDay",
                   {2028, 2, 28},
                   3,
                   {"2028-02-29 All day Leap day \u21BB", "2028-02-29 12:00 PM Leap lunch"}},
        AgendaCase{"NoLeapDay", {2027, 2, 28}, 2, {}},
        AgendaCase{"OneDayAlone",
                   {2027, 1, 31},
                   1,
                   {"2027-01-31 All day (2 of 3) Trip", "2027-01-31 9:30 AM Dentist"}}),
    [](const ::testing::TestParamInfo<AgendaCase>& info) { return std::string(info.param.name); });

// A length of zero or one above the limit gives an empty agenda, not a shortened one; the limit
// itself, 366 days, is still accepted.
TEST_F(AgendaTest, DaysOutsideTheRangeListNothing) {
  ThisComputerItems computer(data_);
  EXPECT_TRUE(ListAgenda({&computer}, {2027, 1, 1}, 0).empty());
  EXPECT_TRUE(ListAgenda({&computer}, {2027, 1, 1}, kAgendaMaxDays + 1).empty());
  EXPECT_EQ(ListAgenda({&computer}, {2027, 1, 1}, kAgendaMaxDays).size(), 366u);
}

TEST_F(AgendaTest, AnUnreadableEventsFileIsNamedAndTheMonthNotesStillListed) {
  WriteFile(EventsPath(), "no calendar at all");
  ThisComputerItems computer(data_);
  EXPECT_EQ(Lines(ListAgenda({&computer}, {2027, 1, 31}, 1)),
            std::vector<std::string>{"2027-01-31 9:30 AM Dentist"});
  // The bad file costs the trip's line for 31 January but not the month note, and it is reported
  // once, by name.
  ASSERT_EQ(computer.Problems().size(), 1u);
  EXPECT_NE(computer.Problems().front().find("EVENTS.ICS"), std::string::npos);
}

TEST_F(AgendaTest, ListingChangesNoFile) {
  // The 120 days reach to 30 March 2027, past February and March, for which SetUp saves no notes,
  // so a listing that created files for empty months would be caught.
  const auto before = FilesUnder(data_);
  ThisComputerItems computer(data_);
  (void)ListAgenda({&computer}, {2026, 12, 1}, 120);
  EXPECT_EQ(FilesUnder(data_), before);
}

// A further calendar, as the ones to come will give their items.
class FixedSource : public ItemSource {
 public:
  explicit FixedSource(std::vector<AgendaItem> items) : items_(std::move(items)) {}
  std::string Name() const override { return "Work"; }
  // The range is ignored, so ListAgenda itself has to drop items that lie outside it.
  std::vector<AgendaItem> ItemsIn(const Date&, const Date&) override { return items_; }
  std::vector<std::string> Problems() const override { return {}; }

 private:
  std::vector<AgendaItem> items_;
};

TEST_F(AgendaTest, SeveralSourcesMergeByTimeEachKeepingItsName) {
  AgendaItem early{{2027, 1, 31}, false, 7, 0, 1, 1, "Train", "Work", false};
  AgendaItem same{{2027, 1, 31}, false, 9, 32, 1, 1, "Review", "Work", false};
  AgendaItem allDay{{2027, 1, 31}, true, 0, 0, 1, 1, "Offsite", "Work", true};
  AgendaItem stray{{2027, 2, 5}, false, 9, 0, 1, 1, "Outside", "Work", false};
  // The stray item lies on 5 February, outside the single day asked for, and must not appear. The
  // rest are handed over out of order, 7:00, 9:32 and then all day, so the merge has to sort
  // within a source as well as between the two.
  FixedSource work({early, same, allDay, stray});
  ThisComputerItems computer(data_);
  EXPECT_EQ(Lines(ListAgenda({&computer, &work}, {2027, 1, 31}, 1)),
            (std::vector<std::string>{
                "2027-01-31 All day (2 of 3) Trip", "2027-01-31 All day Offsite \u21BB (Work)",
                "2027-01-31 7:00 AM Train (Work)", "2027-01-31 9:30 AM Dentist",
                "2027-01-31 9:32 AM Review (Work)"}));
}

}  // namespace
