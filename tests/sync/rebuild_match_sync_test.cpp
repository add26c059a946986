// A lost sync state (VESPRDAT/SYNC/ deleted) knows no UID of what came from
// another device: the rebuild matches each note here to the server's item by
// its day, time and text before it sends anything, so nothing is doubled.
#include <filesystem>

#include "tests/sync/files_sync_fixture.h"

namespace calsync_test {
namespace {

using calsync::SyncReport;

struct RebuildCase {
  const char* name;
  const char* timeHere;  // the note here, after the state was lost
  const char* textHere;
  bool sameItem;         // the rebuild takes it for the server's item
};

class RebuildMatch : public FilesSync, public ::testing::WithParamInterface<RebuildCase> {
 protected:
  void LoseTheSyncState() {
    std::filesystem::remove_all(std::filesystem::path(StatePath()).parent_path());
  }
};

TEST_P(RebuildMatch, ANoteFromAnotherDeviceIsMatchedByItsContentNotSentAgain) {
  const RebuildCase c = GetParam();
  const std::string phone = PhoneEvent("doctor@phone", "20261217T093000", "Doctor",
                                       "LOCATION:Main Street 4\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                                       "TRIGGER:-PT15M\r\nDESCRIPTION:Doctor\r\nEND:VALARM\r\n");
  calendar_.resources["/cal/doctor.ics"] = QByteArray::fromStdString(phone);
  const SyncReport first = Sync();
  ASSERT_TRUE(first.ok()) << first.error.text.toStdString();
  ASSERT_EQ(first.takenFromServer, 1);
  ASSERT_EQ(Notes(kDay.Month()), std::vector<std::string>{"17 9:30 AM Doctor"});

  LoseTheSyncState();
  if (!c.sameItem) {
    // The note here is no longer the server's: another time or other words.
    ASSERT_TRUE(notes::LoadMonthNotes(*store_, data_, kDay.Month()).ok);
    notes::ClearSlot(*store_, kDay.day, 9, 6);
    notes::MarkNotesChanged(*store_, kDay.Month());
    ASSERT_TRUE(notes::SaveMonthNotes(*store_, data_).ok);
    WriteNote(kDay, c.timeHere, c.textHere);
  }
  const SyncReport rebuilt = Sync();
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error.text.toStdString();
  EXPECT_TRUE(rebuilt.rebuilt);
  EXPECT_EQ(rebuilt.deletedOnServer + rebuilt.deletedLocally, 0);
  if (c.sameItem) {
    EXPECT_EQ(rebuilt.uploadedNew, 0);
    EXPECT_EQ(rebuilt.matched, 1);
    EXPECT_EQ(calendar_.resources.size(), 1);
    EXPECT_EQ(calendar_.resources["/cal/doctor.ics"], QByteArray::fromStdString(phone));
    EXPECT_EQ(Notes(kDay.Month()), std::vector<std::string>{"17 9:30 AM Doctor"});
  } else {
    EXPECT_EQ(rebuilt.uploadedNew, 1);  // a note of its own: it travels
    EXPECT_EQ(calendar_.resources.size(), 2);
  }
  ExpectIdempotent();
  if (!c.sameItem) return;

  // The note is the phone's again: when the phone deletes it, it goes here
  // too, and nothing is left on the server to bring it back.
  calendar_.resources.remove("/cal/doctor.ics");
  const SyncReport gone = Sync();
  ASSERT_TRUE(gone.ok()) << gone.error.text.toStdString();
  EXPECT_EQ(gone.deletedLocally, 1);
  EXPECT_TRUE(calendar_.resources.isEmpty());
  EXPECT_TRUE(Notes(kDay.Month()).empty());
}

// The other device names its zone: the note here is at the local time of
// the event, and the rebuild finds it there.
TEST_F(FilesSync, ARebuildMatchesANoteFromAZonedEvent) {
  const std::string zoned =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
      "DTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\n"
      "UID:zoned@phone\r\nDTSTAMP:20261201T120000Z\r\nDTSTART;TZID=Europe/Berlin:20261217T093000\r\n"
      "DURATION:PT1H\r\nSUMMARY:Doctor\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  calendar_.resources["/cal/zoned.ics"] = QByteArray::fromStdString(zoned);
  ASSERT_EQ(Sync().takenFromServer, 1);
  const std::vector<std::string> filed = Notes(kDay.Month());
  ASSERT_EQ(filed.size(), 1u);
  std::filesystem::remove_all(std::filesystem::path(StatePath()).parent_path());
  const SyncReport rebuilt = Sync();
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error.text.toStdString();
  EXPECT_EQ(rebuilt.uploadedNew, 0);
  EXPECT_EQ(rebuilt.matched, 1);
  EXPECT_EQ(calendar_.resources.size(), 1);
  EXPECT_EQ(Notes(kDay.Month()), filed);
  ExpectIdempotent();
}

const RebuildCase kRebuildCases[] = {
    {"TheSameNote", "9:30 AM", "Doctor", true},
    {"OtherWordsAtTheSameTime", "9:30 AM", "Dentist", false},
    {"TheSameWordsAtAnotherTime", "10:30 AM", "Doctor", false},
};

INSTANTIATE_TEST_SUITE_P(Notes, RebuildMatch, ::testing::ValuesIn(kRebuildCases),
                         [](const ::testing::TestParamInfo<RebuildCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calsync_test
