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
