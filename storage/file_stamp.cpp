/*
 * Condenses stat results into stamps that can be compared with ==.
 */
#include "storage/file_stamp.h"

#include <sys/stat.h>

namespace storage {

FileStamp StampOf(const struct stat& info) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.size = static_cast<int64_t>(info.st_size);
  // 2 seconds and 5 nanoseconds give 2000000005.
  stamp.modifiedNs =
      static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  stamp.inode = static_cast<uint64_t>(info.st_ino);
  stamp.device = static_cast<uint64_t>(info.st_dev);
  return stamp;
}

FileStamp StampOfPath(const std::string& path) {
  struct stat info {};
  // exists stays false here, so even an empty file's stamp differs from this one.
  if (::stat(path.c_str(), &info) != 0) return FileStamp{};
  return StampOf(info);
}

}  // namespace storage
