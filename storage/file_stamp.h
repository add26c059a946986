#pragma once
#include <cstdint>
#include <string>

struct stat;

namespace storage {

// What a file looked like when it was read or written: enough to tell that
// another program (a sync tool, an editor, a second machine) changed it since.
struct FileStamp {
  bool exists = false;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
  uint64_t inode = 0;      // a tool that saves by rename gives a new one
  uint64_t device = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const struct stat& info);

// The stamp of the file at path now; a file that is not there, or cannot be
// looked at, has the stamp of a missing file.
FileStamp StampOfPath(const std::string& path);

}  // namespace storage
