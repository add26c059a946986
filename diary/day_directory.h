#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace diary {

// The data directory opened once for a walk over many day files, so each
// file is opened relative to it and no path is built or resolved per date.
// Closed on every way out.
class DayDirectory {
 public:
  explicit DayDirectory(const std::string& path)
      : fd_(::open(path.empty() ? "." : path.c_str(), kFlags)) {}
  ~DayDirectory() {
    if (fd_ >= 0) ::close(fd_);
  }
  DayDirectory(const DayDirectory&) = delete;
  DayDirectory& operator=(const DayDirectory&) = delete;
  int fd() const { return fd_; }  // -1, with errno set, when it could not be opened

 private:
#ifdef O_PATH
  static constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  static constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  int fd_;
};

}  // namespace diary
