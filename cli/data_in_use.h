#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "storage/data_directory_lock.h"

namespace cli {

// The one way a run is told that another copy holds the data directory:
// "<who> is open on the data in /home/ann/VESPRDAT" (the directory made
// absolute, so the user can tell which).
std::string OpenOnTheData(std::string_view who, const std::string& dataDirectory);

// The words of a command that writes the data (--import, --sync) for its refusal.
struct LockRefusalWords {
  std::string_view nothingDone;  // "nothing was imported"
  std::string_view others;       // who else may hold the lock: "another import"
  std::string_view advice;       // what to do: "Close the window and import again."
};

// Why the command did nothing when lock is not held: another copy holds it
// ("nothing was imported: the calendar window (or another import) is open
// on the data in ...", a line break and the advice), or the directory cannot
// be written (the lock's own message). Nothing while the lock is held.
std::optional<std::string> LockRefusal(const storage::DataDirectoryLock& lock,
                                       const LockRefusalWords& words);

}  // namespace cli
