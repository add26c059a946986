#pragma once
#include <QString>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sync/caldav_client.h"
#include "sync/local_side.h"
#include "sync/rules/rules.h"
#include "sync/rules/sync_state.h"
#include "sync/sync_engine.h"

// What one sync knows as it goes, shared by its steps: gathering both sides
// (gather.h), deciding every item (plan.h), carrying out the actions
// (actions.h) and keeping the state (closing.h).
namespace calsync::engine {

// The hash the state keeps of a local text.
std::string Hash(const std::string& text);
// The server's text comes through XML (a multiget), where every line end
// reads as LF, or as it is (a GET): its hash is taken with LF line ends.
std::string ServerHash(const std::string& text);
// The If-Match condition for an ETag: none for an empty or weak one, which
// cannot be matched and is kept to see changes only.
QString Condition(const std::string& etag);

// The server's side of one item as this sync sees it.
struct ServerItem {
  QString path;
  std::string etag;
  std::optional<std::string> text;  // when fetched
  bool present = false;
};

// One item's decision, and what carrying it out has learnt.
struct Task {
  std::string uid;
  ItemFacts facts;
  Action action = Action::Nothing;
  bool refetched = false;  // the server's version was fetched for this item
  bool after412 = false;   // ... because a write found it changed
  bool heldHere = false;   // a rebuild found it here under another UID
  bool hiddenCopy = false;  // the removal of a copy in hiddenHere
};

struct Round {
  explicit Round(SyncOptions o) : options(std::move(o)) {}

  SyncOptions options;
  SyncReport report;

  // Gathered: the state of the last sync and both sides now.
  SyncState loaded;
  bool trusted = false;  // the state was read whole; false: it is being rebuilt
  std::map<std::string, std::string> localItems;  // by UID
  std::set<std::string> keptLocal;  // diary days the calendar does not take: never decided
  // Copies here of what the calendar does not show (an earlier version took
  // to-dos into the events file): removed here, never deleted there.
  std::set<std::string> hiddenHere;
  Listing listing;
  std::map<QString, FetchedResource> fetched;  // by path
  std::set<QString> unresolved;                // listed but not readable this time
  std::map<std::string, ServerItem> server;    // by UID
  std::set<std::string> unknown;               // UIDs whose server side is unknown
  std::set<std::string> othersOnly;  // UIDs of what the calendar does not show: never decided

  // Decided, and being done.
  std::deque<Task> tasks;
  SyncState next;                    // the state being built
  std::set<std::string> createdNow;  // made on the server by this sync
  std::set<std::string> deletedNow;  // paths this sync deleted on the server
  std::optional<QString> caughtUp;   // a token from after this sync's own writes
  bool settled = true;               // no item left for the next sync

  // An item left alone this time: told, and the token stays.
  void problem(const std::string& what, const QString& why);
  // Both sides now hold the item as given: the next sync compares with this.
  void record(const std::string& uid, const QString& path, const std::string& etag,
              const std::string& localText, const std::string& serverHash);
  // Where an item goes that the server does not hold now: the resource the
  // state names, else a new one named after the UID.
  QString pathToCreate(const std::string& uid) const;
  // The resource the server holds the item in, else pathToCreate.
  QString pathFor(const std::string& uid) const;
};

}  // namespace calsync::engine
