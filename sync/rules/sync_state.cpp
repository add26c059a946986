/*
 * Turns a sync state into checked text and back, and keeps that text in one file per account.
 * Loading reads the whole file, then parses it line by line in a fixed order: header, token,
 * items, end. Only an end line whose count and check sum both match makes the result count as
 * read. Saving formats the state first and hands over the complete text.
 */
#include "sync/rules/sync_state.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"
#include "sync/rules/record_lines.h"

namespace calsync {
namespace {

constexpr std::string_view kHeader = "VESPRIA SYNC STATE 1";
constexpr std::string_view kStateDirectory = "SYNC";

using lines::DecodeField;
using lines::EncodeField;
using lines::SplitBlanks;

bool Fail(std::string& problem, std::size_t lineNumber, const std::string& why) {
  return lines::Fault(problem, lineNumber, why);
}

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

// A false return can leave state partly filled, so a caller must not use it then; LoadSyncState
// empties it.
bool ParseSyncState(std::string_view text, SyncState& state, std::string& problem) {
  state = SyncState{};
  if (text.size() > kMaxStateBytes) return Fail(problem, 0, "the file is too large");
  std::size_t lineNumber = 0;
  std::size_t position = 0;
  bool sawToken = false;
  while (position < text.size()) {
    const std::size_t lineEnd = text.find('\n', position);
    ++lineNumber;
    // Even a complete last line counts as cut when its LF is missing.
    if (lineEnd == std::string_view::npos) return Fail(problem, lineNumber, "cut short");
    const std::string_view line = text.substr(position, lineEnd - position);
    // Kept because position moves past this line next, while the check sum of an end line covers
    // just the text before it.
    const std::size_t lineStart = position;
    position = lineEnd + 1;

    if (lineNumber == 1) {
      if (line != kHeader) return Fail(problem, 1, "not a sync state of this version");
      continue;
    }
    const std::vector<std::string_view> fields = SplitBlanks(line);
    const std::string_view kind = fields[0];
    if (kind == "token") {
      if (sawToken || fields.size() != 2) return Fail(problem, lineNumber, "a bad token line");
      if (!DecodeField(fields[1], state.syncToken)) return Fail(problem, lineNumber, "a bad field");
      sawToken = true;
    } else if (kind == "item") {
      // Seven fields: the word item, five encoded values, and new or old. The token line has to
      // come first.
      if (!sawToken || fields.size() != 7) return Fail(problem, lineNumber, "a bad item line");
      // Tested before adding, so a file with exactly kMaxStateRecords items is still read.
      if (state.byUid.size() >= kMaxStateRecords) return Fail(problem, lineNumber, "too many items");
      std::string uid;
      ResourceRecord record;
      // The UID and href must hold something; the ETag and both hashes may be empty, written as
      // "-".
      if (!DecodeField(fields[1], uid) || uid.empty() || !DecodeField(fields[2], record.href) ||
          record.href.empty() || !DecodeField(fields[3], record.etag) ||
          !DecodeField(fields[4], record.localHash) || !DecodeField(fields[5], record.serverHash) ||
          (fields[6] != "new" && fields[6] != "old")) {
        return Fail(problem, lineNumber, "a bad field");
      }
      record.createdSinceToken = fields[6] == "new";
      if (!state.byUid.emplace(std::move(uid), std::move(record)).second) {
        return Fail(problem, lineNumber, "a UID given twice");
      }
    } else if (kind == "end") {
      if (!sawToken || fields.size() != 3) return Fail(problem, lineNumber, "a bad end line");
      // Compared as text, so with 3 items "3" matches and "03" does not.
      if (fields[1] != std::to_string(state.byUid.size())) {
        return Fail(problem, lineNumber, "the count of items does not match");
      }
      if (fields[2] != lines::CheckSum(text.substr(0, lineStart))) {
        return Fail(problem, lineNumber, "the check sum does not match");
      }
      // The end line must close the file; the fault names the line after it.
      if (position != text.size()) return Fail(problem, lineNumber + 1, "text after the end");
      return true;
    } else {
      return Fail(problem, lineNumber, "an unknown line");
    }
  }
  return Fail(problem, lineNumber, text.empty() ? "empty" : "no end line: cut short");
}

std::string SyncStatePath(const std::string& dataDirectory, const std::string& accountKey) {
  return storage::PathIn(storage::PathIn(dataDirectory, kStateDirectory), accountKey + ".state");
}

LoadedState LoadSyncState(const std::string& path) {
  LoadedState loaded;
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(path, bytes);
  if (read.status == storage::ReadStatus::Missing) {
    loaded.status = StateLoad::Missing;
    return loaded;
  }
  if (read.status == storage::ReadStatus::Failed) {
    loaded.status = StateLoad::Failed;
    loaded.problem = storage::Describe(*read.failure);
    return loaded;
  }
  if (ParseSyncState(bytes, loaded.state, loaded.problem)) {
    loaded.status = StateLoad::Read;
  } else {
    // Parsing may have stored a token and items before it met the fault; they are dropped so that
    // none of them is used.
    loaded.status = StateLoad::Damaged;
    loaded.state = SyncState{};
  }
  return loaded;
}

storage::Status SaveSyncState(const std::string& path, const SyncState& state) {
  return lines::SaveInItsFolder(path, FormatSyncState(state));
}

}  // namespace calsync
