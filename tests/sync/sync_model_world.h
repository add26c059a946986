#pragma once
// The world of the model test: two machines, each a data directory synced
// through FilesLocalSide, one calendar behind the small server, and the
// phone, which writes the calendar's resources straight. Every note is
// "n<item> v<version>" at a time of its own, so what each side holds reads
// back as items and versions.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sync/account.h"
#include "sync/local_side.h"
#include "sync/sync_engine.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_model.h"

namespace calsync_test {

// The item a note's or resource's text names, or -1.
int ItemOfText(const std::string& text);

// Item -> the versions of it a side holds: more than one is a double.
using Holdings = std::map<int, std::vector<int>>;

// What one sync of a machine did.
struct MachineSync {
  calsync::SyncReport report;
  int serverWrites = 0;
  int localWrites = 0;
  std::vector<calsync::ConflictItem> conflicts;
  int phoneChanged = -1;  // the item the phone changed before our PUT, if any
  bool struck = false;    // the fault struck a request
};

class ModelWorld {
 public:
  ModelWorld(const std::filesystem::path& root, ServerKind kind);
  ~ModelWorld();

  Holdings On(Place place) const;
  // Every file of a machine's data directory with its bytes (the lock left out).
  std::map<std::string, std::string> FilesOf(Place machine) const;
  const QMap<QByteArray, QByteArray>& Resources() const { return calendar_.resources; }

  // False when a machine's notes could not be read or saved.
  bool Add(Place place, int item);
  bool Change(Place place, int item, int version);
  bool Delete(Place place, int item);
  void Empty(Place place);
  void LoseState(Place machine);
  // How many items the machine's sync state records: what its last sync
  // left on both sides, as the guard counts them.
  int StateRecords(Place machine) const;
  // Puts back the resources the server lacks of those it held: what came
  // since stays.
  void Restore(const QMap<QByteArray, QByteArray>& resources) {
    for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
      if (!calendar_.resources.contains(it.key())) calendar_.remake(it.key(), it.value());
    }
  }

  MachineSync Sync(Place machine, Fault fault, int strike, bool allowMassDeletion);
  // Settles a conflict of the last sync of machine as keep says.
  calsync::SyncError Settle(Place machine, const calsync::ConflictItem& conflict, bool keepHere);

  // The phone's next version of item: versions are counted across the world.
  int NextVersion(int item) { return ++versions_[item]; }

 private:
  std::string Data(Place machine) const;
  std::string StatePath(Place machine) const;
  std::string PlacesPath(Place machine) const;
  FakeDavServer::Handler FaultyHandler(Fault fault, int strike, MachineSync& out);

  std::filesystem::path root_;
  BareCalendar calendar_;
  std::unique_ptr<FakeDavServer> server_;
  calsync::Account account_;
  std::map<int, int> versions_;
};

}  // namespace calsync_test
