/*
 * Opens files for reading and checks that they are regular ones, keeping a missing file apart from
 * one that cannot be read. The check runs fstat on the open descriptor rather than stat on the
 * name, so it concerns the very file the reads will use, even if the name is replaced meanwhile.
 * ReadWholeFile closes the descriptor it opens, while the two open functions pass theirs to the
 * caller.
 */
#include "storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/fault_seam.h"

namespace storage {

namespace {

// A data directory that is missing, or a plain file in its place, holds no data either.
bool IsMissing(int error) {
  return error == ENOENT || error == ENOTDIR;
}

}  // namespace

OpenedFile OpenWithoutLooking(int directoryFd, const char* name) {
  OpenedFile opened;
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
  const int fd = Injected(FileOp::Open)
                     ? -1
                     : ::openat(directoryFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // A missing name leaves opened as it was built: Missing, fd -1 and no cause.
    if (!IsMissing(errno)) {
      opened.status = ReadStatus::Failed;
      opened.cause = errno;
    }
    return opened;
  }
  opened.status = ReadStatus::Read;
  opened.fd = fd;
  return opened;
}

bool StampOfOpenFile(int fd, FileStamp& stamp, int& cause) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    cause = errno;
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    cause = kNotRegularFile;
    return false;
  }
  stamp = StampOf(info);
  return true;
}

OpenedFile OpenRegularFile(int directoryFd, const char* name) {
  OpenedFile opened = OpenWithoutLooking(directoryFd, name);
  if (opened.status != ReadStatus::Read) return opened;
  // A refused file is closed here, because callers close only on Read. Its cause was stored before
  // close, which may change errno.
  if (!StampOfOpenFile(opened.fd, opened.stamp, opened.cause)) {
    ::close(opened.fd);
    opened.fd = -1;
    opened.status = ReadStatus::Failed;
  }
  return opened;
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  FileRead result;
  const OpenedFile opened = OpenRegularFile(AT_FDCWD, path.c_str());
  result.status = opened.status;
  if (opened.status == ReadStatus::Failed) {
    result.failure = Failure{FileOp::Open, path, opened.cause};
  }
  if (opened.status != ReadStatus::Read) return result;
  result.stamp = opened.stamp;
  // One read of the size the file had when opened, then on to its end, in
  // case it grew meanwhile.
  bytes.resize(static_cast<std::size_t>(opened.stamp.size));
  std::size_t got = 0;
  int error = 0;
  for (;;) {
    // A read into zero bytes would return 0 and look like the end. A 100-byte file fills its
    // buffer, which grows to 16484, and the next read returns 0. An empty file starts with 16384.
    if (got == bytes.size()) bytes.resize(bytes.size() + 16384);
    const ssize_t n =
        Injected(FileOp::Read) ? -1 : ::read(opened.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(opened.fd);
  // A read that fails halfway gives up the part already read.
  if (error != 0) {
    bytes.clear();
    result.status = ReadStatus::Failed;
    result.stamp = FileStamp{};
    result.failure = Failure{FileOp::Read, path, error};
    return result;
  }
  bytes.resize(got);
  return result;
}

// stat follows symbolic links, so a link to a regular file passes, and a dangling one counts as
// missing.
Status CheckRegularOrMissing(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (IsMissing(errno)) return Status::Ok();
    return Status::Failed(FileOp::Open, path, errno);
  }
  if (!S_ISREG(info.st_mode)) return Status::Failed(FileOp::Open, path, kNotRegularFile);
  return Status::Ok();
}

}  // namespace storage
