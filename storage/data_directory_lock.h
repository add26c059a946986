#pragma once
#include <memory>
#include <string>

#include "storage/lock_file.h"

namespace storage {

// One writer per data directory: two copies of the window, or a window and an
// import, would each save their own view of a month over the other's. The
// lock is a LockFile in the data directory, held for the whole run (or the
// whole import); a copy that crashed leaves a file nobody holds, and the next
// start takes it over.
class DataDirectoryLock {
 public:
  enum class Outcome {
    Held,       // this copy holds the lock: saving is safe
    OtherCopy,  // another running copy holds it: this one must not start
    NoLock,     // the directory cannot be written: no lock, nothing can be saved
  };

  // Where the lock lives inside the data directory.
  static constexpr const char* kFileName = ".vespria.lock";

  // Creates the data directory when it is missing (readable by its owner
  // only), so the lock has a place, then takes the lock. Once held, the
  // temporary files of saves cut short by an earlier run are removed: no
  // other copy can be in the middle of a save.
  explicit DataDirectoryLock(const std::string& dataDirectory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  Outcome outcome() const { return outcome_; }
  // The data directory the lock is for: the one the application uses.
  const std::string& directory() const { return directory_; }
  // What to tell the user on OtherCopy and NoLock (which directory and why);
  // empty on Held.
  const std::string& message() const { return message_; }
  // Temporary files removed when the lock was taken.
  int removedTemporaries() const { return removedTemporaries_; }

 private:
  std::string directory_;
  std::unique_ptr<LockFile> lock_;
  Outcome outcome_ = Outcome::NoLock;
  std::string message_;
  int removedTemporaries_ = 0;
};

// The directory as an absolute path, for messages: "/home/ann/VESPRDAT".
std::string AbsoluteDirectory(const std::string& directory);

}  // namespace storage
