#include "sync/rules/sync_state.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"
#include "sync/rules/record_lines.h"

namespace calsync {
namespace {

constexpr std::string_view kHeader = "VESPRIA SYNC STATE 1";
constexpr lines::RecordFile kFile{kHeader, "not a sync state of this version", kMaxStateBytes,
                                  "a bad end line", "the count of items does not match"};
constexpr std::string_view kStateDirectory = "SYNC";

using lines::DecodeField;
using lines::EncodeField;
using lines::Refuse;

}  // namespace

std::string FormatSyncState(const SyncState& state) {
  std::string text;
  text += kHeader;
  text += '\n';
  text += "token " + EncodeField(state.syncToken) + '\n';
  // The map is ordered by UID, so equal states give the same bytes.
  for (const auto& [uid, record] : state.byUid) {
    text += "item " + EncodeField(uid) + ' ' + EncodeField(record.href) + ' ' +
            EncodeField(record.etag) + ' ' + EncodeField(record.localHash) + ' ' +
            EncodeField(record.serverHash) + (record.createdSinceToken ? " new" : " old") + '\n';
  }
  // The count and sum are worked out before the line is appended, so the sum covers the header,
  // token and item lines but not the end line itself.
  text += lines::EndLine(state.byUid.size(), text);
  return text;
}

bool ParseSyncState(std::string_view text, SyncState& state, std::string& problem) {
  state = SyncState{};
  bool sawToken = false;
  const auto readToken = [&](const std::vector<std::string_view>& fields, std::string& why) {
    if (sawToken || fields.size() != 2) return Refuse(why, "a bad token line");
    if (!DecodeField(fields[1], state.syncToken)) return Refuse(why, "a bad field");
    sawToken = true;
    return true;
  };
  const auto readItem = [&](const std::vector<std::string_view>& fields, std::string& why) {
    if (!sawToken || fields.size() != 7) return Refuse(why, "a bad item line");
    if (state.byUid.size() >= kMaxStateRecords) return Refuse(why, "too many items");
    std::string uid;
    ResourceRecord record;
    if (!DecodeField(fields[1], uid) || uid.empty() || !DecodeField(fields[2], record.href) ||
        record.href.empty() || !DecodeField(fields[3], record.etag) ||
        !DecodeField(fields[4], record.localHash) || !DecodeField(fields[5], record.serverHash) ||
        (fields[6] != "new" && fields[6] != "old")) {
      return Refuse(why, "a bad field");
    }
    record.createdSinceToken = fields[6] == "new";
    return state.byUid.emplace(std::move(uid), std::move(record)).second ||
           Refuse(why, "a UID given twice");
  };
  // The end line comes after the token line.
  const auto count = [&]() -> std::optional<std::size_t> {
    if (!sawToken) return std::nullopt;
    return state.byUid.size();
  };
  const lines::RecordKind kinds[] = {{"token", readToken}, {"item", readItem}};
  return lines::ReadRecords(text, kFile, kinds, count, problem);
}

std::string SyncStatePath(const std::string& dataDirectory, const std::string& accountKey) {
  return storage::PathIn(storage::PathIn(dataDirectory, kStateDirectory), accountKey + ".state");
}

LoadedState LoadSyncState(const std::string& path) {
  LoadedState loaded;
  const auto parse = [&loaded](std::string_view text, std::string& problem) {
    return ParseSyncState(text, loaded.state, problem);
  };
  loaded.status = lines::LoadRecordFile(path, parse, loaded.problem);
  if (loaded.status != StateLoad::Read) loaded.state = SyncState{};
  return loaded;
}

storage::Status SaveSyncState(const std::string& path, const SyncState& state) {
  return lines::SaveInItsFolder(path, FormatSyncState(state));
}

}  // namespace calsync
