/*
 * Keeps the keys of imported items in a text file, one a line, so that a later import can
 * recognise them. A set answers whether a key is known, while a list beside it preserves the order
 * for writing. Save replaces the whole file with the keys in memory, so Load has to come first or
 * the earlier ones are lost.
 */
#include "exchange/imported_uids.h"

#include <cstdio>
#include <string_view>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/data_file_names.h"
#include "storage/whole_file.h"

namespace exchange {

namespace {

std::string FilePath(const std::string& dataDirectory) {
  return storage::PathIn(dataDirectory, storage::kImportedUidsFileName);
}

}  // namespace

// A line break inside a UID would split its key in two, so control bytes are escaped. The percent
// sign is escaped as well to keep keys distinct: a line feed becomes %0A, while a literal "%0A"
// becomes "%250A".
std::string KeyText(std::string_view uid) {
  std::string key;
  for (const char c : uid) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
    // be escaped too.
    if (static_cast<unsigned char>(c) < 0x20 || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      key += escaped;
    } else {
      key += c;
    }
  }
  return key;
}

bool ImportedUids::Load(const std::string& dataDirectory, std::optional<storage::Failure>& failure) {
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(FilePath(dataDirectory), bytes);
  // Only Failed is an error; any other status goes on with the bytes that were read.
  if (read.status == storage::ReadStatus::Failed) {
    failure = read.failure;
    return false;
  }
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a line feed is still taken, and ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty() && keys_.insert(std::string(line)).second) order_.emplace_back(line);
  }
  return true;
}

void ImportedUids::Add(const std::string& key) {
  // A known key leaves changed_ alone, so it causes no need to save.
  if (!keys_.insert(key).second) return;
  order_.push_back(key);
  changed_ = true;
}

storage::Status ImportedUids::Save(const std::string& dataDirectory) {
  if (const storage::Status made = storage::EnsureDirectory(dataDirectory); !made.ok()) return made;
  std::string bytes;
  for (const std::string& key : order_) bytes += key + "\n";
  const storage::FileWrite write = storage::WriteFileAtomically(FilePath(dataDirectory), bytes);
  if (!write.ok()) return storage::Status{write.failure};
  // Reached only after a successful write; a failed one leaves the keys marked as unsaved.
  changed_ = false;
  return storage::Status::Ok();
}

}  // namespace exchange
