#include "exchange/data_directory_lock.h"

#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstring>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"

namespace {

std::string Absolute(const std::string& directory) {
  return QFileInfo(QString::fromStdString(directory)).absoluteFilePath().toStdString();
}

std::string CannotSaveMessage(const std::string& directory, const std::string& why) {
  return "Vespria cannot write in its data directory " + Absolute(directory) + ":\n" + why +
         "\n\nYour notes and diary can be read, but nothing you change can be saved until "
         "the directory can be written.";
}

// QLockFile does not say why a lock file could not be made; a file of our own
// made the same way does.
std::string WhyNoFileIn(const std::string& directory) {
  std::string probe = storage::PathIn(directory, ".vespria-probe-XXXXXX");
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  // A full disk still makes empty files; the bytes are what it refuses.
  const bool wrote = ::write(fd, "probe\n", 6) == 6;
  const int error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return wrote ? "the lock file cannot be created" : std::strerror(error);
}

}  // namespace

DataDirectoryLock::DataDirectoryLock(const std::string& dataDirectory) : directory_(dataDirectory) {
  if (const storage::Status made = storage::EnsureDirectory(dataDirectory); !made.ok()) {
    message_ = CannotSaveMessage(dataDirectory, storage::Describe(*made.failure));
    return;
  }
  // QLockFile reads a lock it finds; a pipe in its place would never answer.
  if (const storage::Status lockFile =
          storage::CheckRegularOrMissing(storage::PathIn(dataDirectory, kFileName));
      !lockFile.ok()) {
    message_ = CannotSaveMessage(dataDirectory, storage::Describe(*lockFile.failure));
    return;
  }
  const QString path =
      QDir(QString::fromStdString(dataDirectory)).filePath(QString::fromLatin1(kFileName));
  lock_ = std::make_unique<QLockFile>(path);
  // Held for the whole run, so never stale by age; only a lock whose process
  // is gone (or is another program by now) is stale.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(100)) {
    outcome_ = Outcome::Held;
    removedTemporaries_ = storage::RemoveStaleTemporaries(dataDirectory);
    return;
  }
  switch (lock_->error()) {
    case QLockFile::LockFailedError: {
      outcome_ = Outcome::OtherCopy;
      qint64 pid = 0;
      QString host;
      QString application;
      std::string who;
      if (lock_->getLockInfo(&pid, &host, &application)) {
        who = " (process " + std::to_string(pid) + " on " + host.toStdString() + ")";
      }
      message_ = "Vespria is already running on the data in " + Absolute(dataDirectory) + who +
                 ".\n\nTwo copies would save over each other's notes. Use the window that is "
                 "open, or close it and start Vespria again.";
      break;
    }
    default:
      message_ = CannotSaveMessage(dataDirectory, WhyNoFileIn(dataDirectory));
      break;
  }
  lock_.reset();
}

DataDirectoryLock::~DataDirectoryLock() = default;
