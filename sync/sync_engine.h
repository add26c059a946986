#pragma once
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sync/caldav_client.h"
#include "sync/local_side.h"
#include "sync/rules/deletion_guard.h"

namespace calsync {

struct SyncOptions {
  QUrl collection;        // the calendar
  std::string statePath;  // SyncStatePath(data directory, AccountKey(account))
  bool syncCollection = true;  // try the sync-collection report before ETags
  bool takesJournals = true;   // the calendar takes VJOURNAL: diary days travel
  int batch = 50;              // resources per calendar-multiget
  // The user confirmed that this sync may delete most of a side
  // (--allow-deletions, or Yes to the window's question).
  bool allowMassDeletion = false;
};

// What one sync did.
struct SyncReport {
  SyncError error;           // what stopped it; None when it ran to its end
  bool rebuilt = false;      // the state was missing or damaged: matched by UID
  std::string rebuildReason;
  int uploadedNew = 0;
  int uploadedChanged = 0;
  int deletedOnServer = 0;
  int takenFromServer = 0;
  int deletedLocally = 0;
  int matched = 0;  // found the same on both sides, nothing written
  std::vector<std::string> conflicts;  // UIDs, nothing written for them
  std::vector<std::string> problems;   // items left alone this time, with why
  int journalsKeptLocal = 0;  // diary days the calendar does not take
  bool tokenAdvanced = false;
  bool stateSaved = false;
  // Set when the sync would have deleted most of a side and, not allowed to,
  // deleted nothing: the window asks, the command line exits 1.
  DeletionGuard guard;

  bool ok() const { return error.ok(); }
  // "2 uploaded, 1 changed on the server, ..." for the command line and the window.
  std::string summary() const;
};

// Runs one sync of a calendar with the local side, as a plan (sync/engine/):
// gather both sides (the state; the local items; the server's changes by
// sync-collection from the token, else every ETag, fetched in batches),
// decide every item by the rules (Decide), then carry out the actions, each
// of which can fail alone, with a few requests for items out at once (the
// server works on one while this side makes the next). The state is saved
// after the listing and the fetches were read whole; the token advances
// only when every item is settled (no conflict, no failure), so the next
// sync sees again what this one left. A failed, cut or unreadable answer
// stops the sync before it acts on anything it could not read, and one that
// would delete most of a side does nothing until allowed (report.guard).
class SyncEngine : public QObject {
 public:
  SyncEngine(CalDavClient& client, LocalSide& local, SyncOptions options, QObject* parent = nullptr);
  ~SyncEngine() override;

  void run(std::function<void(const SyncReport&)> done);

 private:
  struct Run;
  CalDavClient& client_;
  LocalSide& local_;
  SyncOptions options_;
  std::unique_ptr<Run> run_;
};

// Runs one sync to its end in a local event loop, for the command line and tests.
SyncReport RunSync(CalDavClient& client, LocalSide& local, const SyncOptions& options);

// The name a new resource gets: "<uid>.ics" where the UID is plain
// (letters, digits, "-", "_", ".", "@"; at most 200), else a hash of it.
QString NewResourceName(const std::string& uid);

}  // namespace calsync
