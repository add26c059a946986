#pragma once
// A sync of a local side held in memory with the small server of our own,
// each sync with a client of its own.
#include <memory>
#include <string>

#include "sync/account.h"
#include "sync/rules/sync_state.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {

class FakeServerSync : public TempDirTest {
 protected:
  static constexpr const char* kPassword = "s3cret-Horse!";

  void SetUp() override {
    TempDirTest::SetUp();
    server_ = std::make_unique<FakeDavServer>(
        [this](const HttpRequest& r) { return calendar_.handle(r); });
    local_.held["a@vespria"] = EventText("a@vespria", "Dentist");
    local_.held["b@vespria"] = RepeatText("b@vespria", "Choir");
  }

  calsync::Account MakeAccount() const {
    calsync::Account account = BareCalendarAccount(*server_);
    account.user = "ann";
    account.password = kPassword;
    return account;
  }

  calsync::SyncOptions Options(const calsync::Account& account) const {
    calsync::SyncOptions options;
    options.collection = account.calendar;
    options.statePath = calsync::SyncStatePath(data_, calsync::AccountKey(account).toStdString());
    return options;
  }

  // One sync with a client of its own, so its requests are counted alone.
  calsync::SyncReport Sync(int* writes = nullptr, int timeoutMs = 30000) {
    const calsync::Account account = MakeAccount();
    calsync::CalDavClient client(account);
    client.transport().setTimeoutMilliseconds(timeoutMs);
    const calsync::SyncReport report = calsync::RunSync(client, local_, Options(account));
    if (writes) *writes = client.transport().writesSent();
    return report;
  }

  std::string StateBytes() const { return ReadFile(Options(MakeAccount()).statePath); }

  BareCalendar calendar_;
  std::unique_ptr<FakeDavServer> server_;
  calsync::MemoryLocalSide local_;
};

}  // namespace calsync_test
