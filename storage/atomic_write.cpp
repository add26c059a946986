#include "storage/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "storage/data_directory.h"
#include "storage/data_file_names.h"
#include "storage/fault_seam.h"

namespace storage {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  if (Injected(FileOp::Write)) return false;
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// A rename is only durable once the directory that holds it is on the disk.
bool SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncToDisk(fd, FileOp::SyncDirectory) == 0;
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

}  // namespace

Status EnsureDirectory(const std::string& directory) {
  if (!Injected(FileOp::CreateDirectory) && ::mkdir(directory.c_str(), 0700) == 0) {
    return Status::Ok();
  }
  const int saved = errno;
  struct stat info {};
  if (saved == EEXIST && ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return Status::Ok();
  }
  return Status::Failed(FileOp::CreateDirectory, directory,
                        saved == EEXIST ? kNameInTheWay : saved);
}

FileWrite WriteFileAtomically(const std::string& path, std::string_view bytes) {
  FileWrite result;
  auto fail = [&](FileOp op, const std::string& what) {
    result.failure = Failure{op, what, errno};
  };
  // A name of its own for every save, so nothing left behind by an earlier
  // run can stand in the way.
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = Injected(FileOp::CreateTemporary) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    fail(FileOp::CreateTemporary, path);
    return result;
  }
  if (!WriteAll(fd, bytes)) fail(FileOp::Write, temporary);
  // The bytes must be on the disk before the rename makes them the file;
  // otherwise a crash could leave an empty file where the old one was.
  if (result.ok() && SyncToDisk(fd, FileOp::Sync) != 0) fail(FileOp::Sync, temporary);
  // The rename keeps the inode and the times, so this is the new file's stamp.
  struct stat info {};
  if (result.ok() && ::fstat(fd, &info) == 0) result.stamp = StampOf(info);
  const bool closeFailed = ::close(fd) != 0 || Injected(FileOp::Close);
  if (closeFailed && result.ok()) fail(FileOp::Close, temporary);
  if (result.ok() &&
      (Injected(FileOp::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0)) {
    fail(FileOp::Rename, path);
  }
  if (!result.ok()) {
    ::unlink(temporary.c_str());
    result.stamp = FileStamp{};
    return result;
  }
  if (!SyncDirectory(DirectoryOf(path))) fail(FileOp::SyncDirectory, path);
  return result;
}

bool IsTemporaryName(std::string_view name) {
  // "<data file name>.tmp-" and the six characters mkostemp chose.
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kUnique = 6;
  if (name.size() < kMark.size() + kUnique + 1) return false;
  const std::size_t mark = name.size() - kUnique - kMark.size();
  if (name.substr(mark, kMark.size()) != kMark) return false;
  for (const char c : name.substr(mark + kMark.size())) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  const std::string_view base = name.substr(0, mark);
  return base.ends_with(kMonthFileEnding) || base.ends_with(kDayFileEnding) ||
         base == kImportedUidsFileName;
}

int RemoveStaleTemporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = PathIn(directory, entry->d_name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

Status RemoveFile(const std::string& path) {
  if (!Injected(FileOp::Remove) && (::unlink(path.c_str()) == 0 || errno == ENOENT)) {
    return Status::Ok();
  }
  return Status::Failed(FileOp::Remove, path, errno);
}

}  // namespace storage
