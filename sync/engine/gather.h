#pragma once
#include <functional>
#include <optional>

#include "sync/engine/round.h"

// The first step of a sync: what both sides hold. Nothing is written here.
namespace calsync::engine {

// The state of the last sync (a missing or damaged one is being rebuilt)
// and every local item; the error when either cannot be read.
std::optional<SyncError> GatherLocal(Round& round, LocalSide& local);

// The server's changes: the listing (sync-collection from the state's token,
// else every ETag) and the texts of what changed, fetched in batches. done
// gets the error of an answer that failed, was cut or could not be read.
class ServerGathering {
 public:
  using Done = std::function<void(const std::optional<SyncError>&)>;
  ServerGathering(CalDavClient& client, Round& round) : client_(client), round_(round) {}
  void start(Done done);

 private:
  void listed(const Listing& listing);
  void fetch(const QStringList& wanted, qsizetype from);

  CalDavClient& client_;
  Round& round_;
  Done done_;
};

// The server's items by UID, from the texts fetched and, for what the
// listing did not send again, the state; what cannot be read is told and
// left for the next sync. Components the calendar does not show (VTODO and
// the like) are the server's alone: never taken here, never deleted there.
void ViewServer(Round& round);

}  // namespace calsync::engine
