#include "storage/lock_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "storage/failure.h"

namespace storage {

namespace {

// "pid\nprogram\nhost\n": the lines other lock files of this kind hold too.
std::string HolderLines() {
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  char program[PATH_MAX] = {};
  const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
  std::string_view name(program, length > 0 ? static_cast<std::size_t>(length) : 0);
  name.remove_prefix(name.find_last_of('/') == std::string_view::npos ? 0
                                                                      : name.find_last_of('/') + 1);
  return std::to_string(::getpid()) + "\n" + std::string(name) + "\n" + host + "\n";
}

std::optional<LockHolder> ReadHolder(int fd) {
  char bytes[512];
  const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
  if (got <= 0) return std::nullopt;
  std::string_view text(bytes, static_cast<std::size_t>(got));
  std::string_view lines[3];
  for (std::string_view& line : lines) {
    const std::size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  const std::string pidText(lines[0]);
  char* rest = nullptr;
  const long pid = std::strtol(pidText.c_str(), &rest, 10);
  if (pidText.empty() || *rest != '\0' || pid <= 0) return std::nullopt;
  return LockHolder{pid, std::string(lines[2])};
}

bool SameFile(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

LockFile::LockFile(std::string path) : path_(std::move(path)) {
  // A holder releasing the lock removes its file; one opened just before
  // that is locked in vain, and is opened again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd =
        ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
      why_ = CauseText(errno);
      return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      why_ = CauseText(kNotRegularFile);
      ::close(fd);
      return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK) {
        state_ = State::Taken;
        holder_ = ReadHolder(fd);
      } else {
        why_ = CauseText(error);
      }
      ::close(fd);
      return;
    }
    if (!SameFile(fd, path_)) {
      ::close(fd);
      continue;
    }
    // A full disk still makes the empty file; the bytes are what it refuses.
    const std::string lines = HolderLines();
    errno = 0;
    const bool wrote = ::ftruncate(fd, 0) == 0 &&
                       ::pwrite(fd, lines.data(), lines.size(), 0) ==
                           static_cast<ssize_t>(lines.size());
    if (!wrote) {
      why_ = CauseText(errno != 0 ? errno : ENOSPC);
      ::unlink(path_.c_str());
      ::close(fd);
      return;
    }
    fd_ = fd;
    state_ = State::Held;
    return;
  }
  why_ = "the lock file keeps being replaced";
}

LockFile::~LockFile() {
  if (fd_ < 0) return;
  // Removed while still held, so nobody can take the lock on a file that is gone.
  ::unlink(path_.c_str());
  ::close(fd_);
}

}  // namespace storage
