#pragma once
#include <map>
#include <string>
#include <string_view>

#include "storage/failure.h"
#include "sync/rules/record_lines.h"

namespace calsync {

// What both sides held after the last sync of one resource.
struct ResourceRecord {
  std::string href;        // the resource's path on the server, decoded
  std::string etag;        // the server's ETag then; empty when it gave none
  std::string localHash;   // hash of the item's local text then
  std::string serverHash;  // hash of the server's text then
  // Made on the server by us after the state's token was taken, or taken
  // from a listing since that token while it stays: that listing names it
  // while it is there, and may not name it once deleted, so there "not
  // named" means "gone".
  bool createdSinceToken = false;

  friend bool operator==(const ResourceRecord&, const ResourceRecord&) = default;
};

// One account's sync state: the server's sync token and a record per UID.
struct SyncState {
  std::string syncToken;  // empty: none yet, or the server gives none
  std::map<std::string, ResourceRecord> byUid;

  friend bool operator==(const SyncState&, const SyncState&) = default;
};

// A state file holds at most this many records and bytes; a larger one is
// taken as damaged (and rebuilt), never half-read.
inline constexpr std::size_t kMaxStateRecords = 200000;
inline constexpr std::size_t kMaxStateBytes = 128u * 1024 * 1024;

// The file's text, version 1, one line each (LF):
//   VESPRIA SYNC STATE 1
//   token <token>
//   item <uid> <href> <etag> <local hash> <server hash> <new|old>   (one per record, by UID;
//        "new": created on the server since the token)
//   end <number of items> <FNV-1a 64 of every byte before this line, 16 hex digits>
// Fields are separated by one blank; in a field a blank, a control byte,
// DEL and "%" are written as %XX, an empty field as "-" and a field that is
// "-" as %2D. The end line makes a cut or altered file detectable.
std::string FormatSyncState(const SyncState& state);

// Reads a whole state text; false with problem set ("line 3: ...") for
// anything but a text FormatSyncState writes: the state is then rebuilt.
bool ParseSyncState(std::string_view text, SyncState& state, std::string& problem);

// Missing (the first sync of this account) and Damaged rebuild the state;
// Failed stops the sync, which cannot keep its state then.
using StateLoad = lines::FileLoad;

struct [[nodiscard]] LoadedState {
  StateLoad status = StateLoad::Missing;
  SyncState state;      // only when Read
  std::string problem;  // on Damaged and Failed
};

// The state of the account whose key is accountKey (hex digits), in the
// data directory: "<data>/SYNC/<accountKey>.state".
std::string SyncStatePath(const std::string& dataDirectory, const std::string& accountKey);

LoadedState LoadSyncState(const std::string& path);

// Writes the state atomically (mode 0600), making its directory (mode 0700)
// when missing. On failure the old file stays whole.
storage::Status SaveSyncState(const std::string& path, const SyncState& state);

}  // namespace calsync
