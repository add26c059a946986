#pragma once
#include <map>
#include <string>
#include <vector>

#include "sync/local_side.h"

namespace calsync {

// The local side held in memory, for tests and tools: what it holds, what
// it was told, and how many writes it took.
class MemoryLocalSide : public LocalSide {
 public:
  bool items(std::map<std::string, std::string>& items, std::string& error) override;
  LocalPut put(const std::string& uid, const std::string& serverText) override;
  std::string remove(const std::string& uid) override;
  void conflict(const ConflictItem& item) override;

  std::map<std::string, std::string> held;
  std::vector<ConflictItem> conflicts;
  int writes = 0;
  std::string failReading;  // when set, items() fails with it
};

}  // namespace calsync
