#pragma once
#include <functional>

#include "storage/failure.h"

namespace storage {

// Test seam: when set, the hook is asked before each operation a read or a
// save makes, and an errno it returns (0 for none) makes that operation fail
// with it, as a full or read-only disk would. nullptr removes it.
void SetFileFaultHook(std::function<int(FileOp)> hook);

// True when the hook fails op; errno then holds its error. Storage's own
// calls go through this, and through the wrappers below for the system calls
// that make a save durable, so the seam and the real calls cannot drift apart.
bool Injected(FileOp op);

// fsync(fd), or the hook's failure for op (Sync or SyncDirectory). Nothing
// else in the program calls ::fsync.
int SyncToDisk(int fd, FileOp op);

}  // namespace storage
