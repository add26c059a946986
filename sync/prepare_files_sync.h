#pragma once
#include <string>

namespace calsync {

// Before a sync with FilesLocalSide. The places file must be whole whenever
// the sync state is: when it is missing or damaged the state is removed too,
// so the sync matches both sides again by UID and text (adding no duplicate,
// deleting nothing); a missing places file is made (empty). error: the
// sync cannot run (the places file cannot be read or made).
struct PreparedSync {
  std::string error;
  std::string notice;  // what was done, for the user; empty when nothing
};
PreparedSync PrepareFilesSync(const std::string& statePath, const std::string& placesPath);

}  // namespace calsync
