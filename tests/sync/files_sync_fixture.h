#pragma once
// A data directory synced with a calendar behind a small server of our own,
// as the command line runs it.
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "sync/account.h"
#include "sync/files_local_side.h"
#include "sync/places_file.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/data_files_fixture.h"
#include "tests/sync/fake_dav_server.h"

namespace calsync_test {

inline constexpr calendar::Date kDay{2026, 12, 17};

// An event as another device writes it: its own UID, an hour long.
inline std::string PhoneEvent(const std::string& uid, const std::string& start, const std::string& summary,
                              const std::string& more = "") {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
         "\r\nDTSTAMP:20261201T120000Z\r\nDTSTART:" + start + "\r\nDURATION:PT1H\r\nSUMMARY:" + summary +
         "\r\n" + more + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

class FilesSync : public DataFilesTest {
 protected:
  void SetUp() override {
    DataFilesTest::SetUp();
    calendar_.etags = true;
    server_ = std::make_unique<FakeDavServer>([this](const HttpRequest& r) { return calendar_.handle(r); });
    account_ = BareCalendarAccount(*server_);
    account_.user = "ann";
    account_.password = "pw";
  }

  std::string Key() const { return calsync::AccountKey(account_).toStdString(); }
  std::string StatePath() const { return calsync::SyncStatePath(data_, Key()); }
  std::string PlacesFile() const { return calsync::PlacesPath(data_, Key()); }

  // One sync as the command line runs it; serverWrites and localWrites count
  // what it wrote on each side.
  calsync::SyncReport Sync(int* serverWrites = nullptr, int* localWrites = nullptr,
                  std::vector<calsync::ConflictItem>* conflicts = nullptr) {
    const calsync::PreparedSync prepared = calsync::PrepareFilesSync(StatePath(), PlacesFile());
    EXPECT_EQ(prepared.error, "");
    calsync::CalDavClient client(account_);
    calsync::FilesLocalSide side(data_, PlacesFile(), minuteStep_);
    calsync::SyncOptions options;
    options.collection = account_.calendar;
    options.statePath = StatePath();
    const calsync::SyncReport report = calsync::RunSync(client, side, options);
    if (serverWrites) *serverWrites = client.transport().writesSent();
    if (localWrites) *localWrites = side.writes();
    if (conflicts) *conflicts = side.conflicts();
    return report;
  }

  // Two syncs in a row with nothing changed: the second writes nothing anywhere.
  void ExpectIdempotent() {
    const auto files = Snapshot();
    const auto resources = calendar_.resources;
    int serverWrites = -1;
    int localWrites = -1;
    const calsync::SyncReport again = Sync(&serverWrites, &localWrites);
    ASSERT_TRUE(again.ok()) << again.error.text.toStdString();
    EXPECT_EQ(again.summary(), "nothing to do");
    EXPECT_EQ(serverWrites, 0);
    EXPECT_EQ(localWrites, 0);
    EXPECT_EQ(Snapshot(), files);
    EXPECT_EQ(calendar_.resources, resources);
  }

  QByteArray& Resource(const std::string& uid) {
    return calendar_.resources[QByteArray(BareCalendar::kPath) + QByteArray::fromStdString(uid) + ".ics"];
  }

  BareCalendar calendar_;
  std::unique_ptr<FakeDavServer> server_;
  calsync::Account account_;
  int minuteStep_ = 20;
};

}  // namespace calsync_test
