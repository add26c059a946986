#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace storage {

// A directory (the data directory) opened once for a walk over many of its
// files, so each is opened relative to it and no path is built or resolved
// per file. Closed on every way out.
class OpenDirectory {
 public:
  explicit OpenDirectory(const std::string& path)
      : path_(path), fd_(::open(path.empty() ? "." : path.c_str(), kFlags)), error_(fd_ < 0 ? errno : 0) {}
  ~OpenDirectory() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  int fd() const { return fd_; }  // -1, with errno set, when it could not be opened
  // Why a walk could not read it, for the user; "" when it is open, and also
  // when there is no such directory (which holds nothing to read).
  std::string unreadable() const {
    if (fd_ >= 0 || error_ == ENOENT || error_ == ENOTDIR) return {};
    return "cannot open the data directory " + path_ + ": " + std::strerror(error_);
  }

 private:
#ifdef O_PATH
  static constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  static constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  std::string path_;
  int fd_;
  int error_;
};

}  // namespace storage
