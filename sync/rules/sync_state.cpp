#include "sync/rules/sync_state.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"

namespace calsync {
namespace {

constexpr std::string_view kHeader = "VESPRIA SYNC STATE 1";
constexpr std::string_view kStateDirectory = "SYNC";

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex16(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool Escaped(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

std::string EncodeField(std::string_view field) {
  if (field.empty()) return "-";
  if (field == "-") return "%2D";
  std::string out;
  out.reserve(field.size());
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (Escaped(byte)) {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only what EncodeField writes is taken back, so a changed byte shows.
bool DecodeField(std::string_view field, std::string& out) {
  out.clear();
  if (field == "-") return true;
  if (field.empty()) return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte == '%') {
      if (i + 2 >= field.size()) return false;
      const int high = HexValue(field[i + 1]);
      const int low = HexValue(field[i + 2]);
      if (high < 0 || low < 0) return false;
      const auto decoded = static_cast<unsigned char>(high * 16 + low);
      if (!Escaped(decoded) && !(decoded == '-' && field.size() == 3)) return false;
      out += static_cast<char>(decoded);
      i += 2;
    } else if (Escaped(byte)) {
      return false;
    } else {
      out += field[i];
    }
  }
  return true;
}

std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = line.find(' ', start);
    fields.push_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return fields;
}

bool Fail(std::string& problem, std::size_t lineNumber, const std::string& why) {
  problem = "line " + std::to_string(lineNumber) + ": " + why;
  return false;
}

}  // namespace

std::string FormatSyncState(const SyncState& state) {
  std::string text;
  text += kHeader;
  text += '\n';
  text += "token " + EncodeField(state.syncToken) + '\n';
  for (const auto& [uid, record] : state.byUid) {
    text += "item " + EncodeField(uid) + ' ' + EncodeField(record.href) + ' ' +
            EncodeField(record.etag) + ' ' + EncodeField(record.localHash) + ' ' +
            EncodeField(record.serverHash) + (record.createdSinceToken ? " new" : " old") + '\n';
  }
  text += "end " + std::to_string(state.byUid.size()) + ' ' + Hex16(Fnv1a64(text)) + '\n';
  return text;
}

bool ParseSyncState(std::string_view text, SyncState& state, std::string& problem) {
  state = SyncState{};
  if (text.size() > kMaxStateBytes) return Fail(problem, 0, "the file is too large");
  std::size_t lineNumber = 0;
  std::size_t position = 0;
  bool sawToken = false;
  while (position < text.size()) {
    const std::size_t lineEnd = text.find('\n', position);
    ++lineNumber;
    if (lineEnd == std::string_view::npos) return Fail(problem, lineNumber, "cut short");
    const std::string_view line = text.substr(position, lineEnd - position);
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
      if (!sawToken || fields.size() != 7) return Fail(problem, lineNumber, "a bad item line");
      if (state.byUid.size() >= kMaxStateRecords) return Fail(problem, lineNumber, "too many items");
      std::string uid;
      ResourceRecord record;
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
      if (fields[1] != std::to_string(state.byUid.size())) {
        return Fail(problem, lineNumber, "the count of items does not match");
      }
      if (fields[2] != Hex16(Fnv1a64(text.substr(0, lineStart)))) {
        return Fail(problem, lineNumber, "the check sum does not match");
      }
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
    loaded.status = StateLoad::Damaged;
    loaded.state = SyncState{};
  }
  return loaded;
}

storage::Status SaveSyncState(const std::string& path, const SyncState& state) {
  // The data directory, then its SYNC folder.
  const std::string folder = storage::DirectoryOf(path);
  for (const std::string& directory : {storage::DirectoryOf(folder), folder}) {
    const storage::Status made = storage::EnsureDirectory(directory);
    if (!made.ok()) return made;
  }
  const storage::FileWrite written = storage::WriteFileAtomically(path, FormatSyncState(state));
  return storage::Status{written.failure};
}

}  // namespace calsync
