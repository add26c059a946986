#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "storage/failure.h"

namespace exchange {

// A UID as a key of the file: what would break its one key a line escaped
// (control characters and "%" as "%XX").
std::string KeyText(std::string_view uid);

// The events and entries imported into a data directory so far, each by its
// UID and occurrence, kept one a line in VESPRDAT/IMPORTED.UID so that the
// same file imported again adds nothing.
class ImportedUids {
 public:
  // Reads the file; a missing file is an empty list. False, with failure
  // set, when it is there but cannot be read: importing without it could
  // double everything.
  bool Load(const std::string& dataDirectory, std::optional<storage::Failure>& failure);

  bool Contains(const std::string& key) const { return keys_.count(key) != 0; }
  void Add(const std::string& key);
  bool Changed() const { return changed_; }

  // Writes the list atomically.
  storage::Status Save(const std::string& dataDirectory);

 private:
  std::unordered_set<std::string> keys_;
  std::vector<std::string> order_;  // as first seen, so the file only grows at its end
  bool changed_ = false;
};

}  // namespace exchange
