// What the calendar does not show (to-dos, free/busy time) is the server's
// alone: it is not fetched into the data directory, and replacing or
// removing the events file never deletes it on the server.
#include <filesystem>

#include "notes/events_file.h"
#include "tests/sync/files_sync_fixture.h"

namespace calsync_test {
namespace {

using calsync::SyncReport;

struct HiddenCase {
  const char* name;
  std::string text;
};

std::string Wrapped(const std::string& components) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n" + components + "END:VCALENDAR\r\n";
}

class ComponentsLeftOnServer : public FilesSync, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(ComponentsLeftOnServer, AreNeitherTakenHereNorDeletedThere) {
  const QByteArray hidden = QByteArray::fromStdString(GetParam().text);
  calendar_.resources["/cal/hidden.ics"] = hidden;
  calendar_.resources["/cal/repeat.ics"] = QByteArray::fromStdString(
      PhoneEvent("repeat@phone", "20261201T180000", "Choir", "RRULE:FREQ=WEEKLY\r\n"));
  const SyncReport first = Sync();
  ASSERT_TRUE(first.ok()) << first.error.text.toStdString();
  EXPECT_EQ(first.takenFromServer, 1);
  EXPECT_TRUE(first.problems.empty());
  EXPECT_EQ(Events().find("hidden@phone"), std::string::npos) << Events();
  EXPECT_NE(Events().find("repeat@phone"), std::string::npos);
  ExpectIdempotent();

  // The events file removed here: the repeat goes, the hidden one stays.
  std::filesystem::remove(notes::EventsFileName(data_));
  const SyncReport removed = Sync();
  ASSERT_TRUE(removed.ok()) << removed.error.text.toStdString();
  EXPECT_EQ(removed.deletedOnServer, 1);
  EXPECT_EQ(calendar_.resources.size(), 1);
  EXPECT_EQ(calendar_.resources["/cal/hidden.ics"], hidden);

  // A lost state: still not taken.
  std::filesystem::remove_all(std::filesystem::path(StatePath()).parent_path());
  const SyncReport rebuilt = Sync();
  ASSERT_TRUE(rebuilt.ok()) << rebuilt.error.text.toStdString();
  EXPECT_EQ(rebuilt.takenFromServer, 0);
  EXPECT_FALSE(std::filesystem::exists(notes::EventsFileName(data_)));
  EXPECT_EQ(calendar_.resources["/cal/hidden.ics"], hidden);
}

// An earlier version took a to-do into the events file and recorded it as
// in sync. The copy here is removed and the server keeps it: the events file
// removed afterwards deletes nothing there.
TEST_F(FilesSync, AToDoAnEarlierVersionTookIntoTheEventsFileIsLeftToTheServer) {
  ASSERT_TRUE(Sync().ok());  // the places file and a state, as any earlier sync left them
  const std::string todo = Wrapped("BEGIN:VTODO\r\nUID:todo@phone\r\nDTSTAMP:20261201T120000Z\r\n"
                                   "SUMMARY:Buy milk\r\nEND:VTODO\r\n");
  calendar_.resources["/cal/todo.ics"] = QByteArray::fromStdString(todo);
  WriteEvents(todo);
  WriteNote(kDay, "9:30 AM", "Dentist");
  std::map<std::string, std::string> items;
  std::string error;
  calsync::FilesLocalSide side(data_, PlacesFile(), minuteStep_);
  ASSERT_TRUE(side.items(items, error)) << error;
  ASSERT_EQ(items.count("todo@phone"), 1u);
  calsync::SyncState earlier;
  earlier.byUid["todo@phone"] = calsync::ResourceRecord{
      "/cal/todo.ics", BareCalendar::EtagOf(QByteArray::fromStdString(todo)).toStdString(),
      calsync::HashHex(QByteArray::fromStdString(items.at("todo@phone"))),
      calsync::HashHex(QByteArray::fromStdString(todo)), false};
  ASSERT_TRUE(calsync::SaveSyncState(StatePath(), earlier).ok());

  const SyncReport released = Sync();
  ASSERT_TRUE(released.ok()) << released.error.text.toStdString();
  EXPECT_EQ(released.uploadedNew, 1);  // the note
  EXPECT_EQ(released.deletedLocally + released.deletedOnServer, 0);
  EXPECT_EQ(Events().find("todo@phone"), std::string::npos) << Events();
  EXPECT_EQ(calendar_.resources["/cal/todo.ics"], QByteArray::fromStdString(todo));
  ExpectIdempotent();

  std::filesystem::remove(notes::EventsFileName(data_));
  ASSERT_TRUE(Sync().ok());
  EXPECT_EQ(calendar_.resources["/cal/todo.ics"], QByteArray::fromStdString(todo));
}

const HiddenCase kHiddenCases[] = {
    {"AToDo", Wrapped("BEGIN:VTODO\r\nUID:hidden@phone\r\nDTSTAMP:20261201T120000Z\r\nDUE:20261218T100000\r\n"
                      "SUMMARY:Buy milk\r\nEND:VTODO\r\n")},
    {"FreeBusyTime", Wrapped("BEGIN:VFREEBUSY\r\nUID:hidden@phone\r\nDTSTAMP:20261201T120000Z\r\n"
                             "DTSTART:20261218T100000Z\r\nDTEND:20261218T110000Z\r\nEND:VFREEBUSY\r\n")},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ComponentsLeftOnServer, ::testing::ValuesIn(kHiddenCases),
                         [](const ::testing::TestParamInfo<HiddenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calsync_test
