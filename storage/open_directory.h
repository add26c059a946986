#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace storage {

// A directory (the data directory) opened once for a walk over many of its
// files, so each is opened relative to it and no path is built or resolved
// per file. Closed on every way out.
class OpenDirectory {
 public:
  explicit OpenDirectory(const std::string& path)
      : fd_(::open(path.empty() ? "." : path.c_str(), kFlags)) {}
  ~OpenDirectory() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  int fd() const { return fd_; }  // -1, with errno set, when it could not be opened

 private:
#ifdef O_PATH
  static constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  static constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  int fd_;
};

}  // namespace storage
