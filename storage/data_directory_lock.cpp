/*
 * Takes the lock in the constructor, in a fixed order: make the directory, check what stands under
 * the lock's name, open the LockFile, then clear stale temporaries. outcome_ starts as NoLock, so
 * an early return only has to set the message.
 */
#include "storage/data_directory_lock.h"

#include <filesystem>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"

namespace storage {

namespace {

std::string CannotSaveMessage(const std::string& directory, const std::string& why) {
  return "Vespria cannot write in its data directory " + AbsoluteDirectory(directory) + ":\n" +
         why +
         "\n\nYour notes and diary can be read, but nothing you change can be saved until "
         "the directory can be written.";
}

}  // namespace

// Normalizing can leave a slash at the end: "/data/./x/" becomes "/data/x/" and then "/data/x",
// while the root keeps its only slash. If the path cannot be made absolute, it comes back as
// given.
std::string AbsoluteDirectory(const std::string& directory) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(directory, ec).lexically_normal();
  if (ec) return directory;
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

DataDirectoryLock::DataDirectoryLock(const std::string& dataDirectory) : directory_(dataDirectory) {
  if (const Status made = EnsureDirectory(dataDirectory); !made.ok()) {
    message_ = CannotSaveMessage(dataDirectory, Describe(*made.failure));
    return;
  }
  // Told apart from the other causes, with the file named.
  if (const Status lockFile = CheckRegularOrMissing(PathIn(dataDirectory, kFileName));
      !lockFile.ok()) {
    message_ = CannotSaveMessage(dataDirectory, Describe(*lockFile.failure));
    return;
  }
  lock_ = std::make_unique<LockFile>(PathIn(dataDirectory, kFileName));
  switch (lock_->state()) {
    case LockFile::State::Held:
      outcome_ = Outcome::Held;
      removedTemporaries_ = RemoveStaleTemporaries(dataDirectory);
      return;
    case LockFile::State::Taken: {
      outcome_ = Outcome::OtherCopy;
      std::string who;
      // The holder is missing when its lines could not be read; the message then names no process.
      if (const std::optional<LockHolder>& holder = lock_->holder()) {
        who = " (process " + std::to_string(holder->pid) + " on " + holder->host + ")";
      }
      message_ = "Vespria is already running on the data in " + AbsoluteDirectory(dataDirectory) +
                 who +
                 ".\n\nTwo copies would save over each other's notes. Use the window that is "
                 "open, or close it and start Vespria again.";
      break;
    }
    case LockFile::State::NoLockFile:
      message_ = CannotSaveMessage(dataDirectory, lock_->why());
      break;
  }
  // Reached without the lock only; Held returned above, so its LockFile lives as long as this
  // object and gives up the lock when destroyed.
  lock_.reset();
}

DataDirectoryLock::~DataDirectoryLock() = default;

}  // namespace storage
