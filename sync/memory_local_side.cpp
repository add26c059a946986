/*
 * Serves items from the held map, counting each put and remove as a write, even a removal that
 * finds nothing.
 */
#include "sync/memory_local_side.h"

namespace calsync {

bool MemoryLocalSide::items(std::map<std::string, std::string>& items, std::string& error) {
  if (!failReading.empty()) {
    error = failReading;
    return false;
  }
  items = held;
  return true;
}

LocalPut MemoryLocalSide::put(const std::string& uid, const std::string& serverText) {
  ++writes;
  held[uid] = serverText;
  // The text is stored as it came, so items() gives back these same bytes.
  return LocalPut{"", serverText};
}

std::string MemoryLocalSide::remove(const std::string& uid) {
  ++writes;
  held.erase(uid);
  return "";
}

void MemoryLocalSide::conflict(const ConflictItem& item) { conflicts.push_back(item); }

}  // namespace calsync
