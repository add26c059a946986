#pragma once
#include <optional>
#include <string>

namespace storage {

// Who a lock file says holds it: the lines a holder writes into it.
struct LockHolder {
  long pid = 0;
  std::string host;
};

// One holder at a time for a lock file: an advisory lock (flock) on the open
// file, so the kernel releases it when its process ends, however it ends. A
// lock left by a crashed process is therefore free for the next one. Taken at
// once or not at all: nothing waits. The holder's process id, program and
// host are written into the file for whoever finds it taken; the file is
// removed when the lock is released.
class LockFile {
 public:
  enum class State {
    Held,      // this object holds it
    Taken,     // another holder (this process or another) has it
    NoLockFile // the file cannot be made or locked: why() says why
  };

  explicit LockFile(std::string path);
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  // On Taken: the holder, when its file names one.
  const std::optional<LockHolder>& holder() const { return holder_; }
  // On NoLockFile: the cause, as strerror words ("Permission denied").
  const std::string& why() const { return why_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::NoLockFile;
  std::optional<LockHolder> holder_;
  std::string why_;
};

}  // namespace storage
