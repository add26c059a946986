/*
 * Keeps one hook for the whole process; a failure it injects sets errno, so callers handle it like
 * a real one, and without one errno stays untouched.
 */
#include "storage/fault_seam.h"

#include <unistd.h>

#include <cerrno>

namespace storage {

namespace {

std::function<int(FileOp)>& FaultHook() {
  static std::function<int(FileOp)> hook;
  return hook;
}

}  // namespace

void SetFileFaultHook(std::function<int(FileOp)> hook) {
  FaultHook() = std::move(hook);
}

bool Injected(FileOp op) {
  if (!FaultHook()) return false;
  const int error = FaultHook()(op);
  if (error == 0) return false;
  errno = error;
  return true;
}

int SyncToDisk(int fd, FileOp op) {
  if (Injected(op)) return -1;
  return ::fsync(fd);
}

}  // namespace storage
