/*
 * Reads whole files and replaces them by writing a temporary file in the same directory and
 * renaming it over the old one. A save creates, writes, flushes, closes, renames and then flushes
 * the directory; a failure before the rename sets the error text and skips it. The steps of a save
 * consult one process-wide fault hook, which reports through errno as a system call does, so real
 * and staged failures share the same handling. Clean-up after an interrupted save goes by the
 * shape of the temporary names.
 */
#include "notes/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace notes {

namespace {

std::function<int(FileOp)>& FaultHook() {
  static std::function<int(FileOp)> hook;
  return hook;
}

// True when the hook fails op; errno then holds its error.
bool Injected(FileOp op) {
  if (!FaultHook()) return false;
  const int error = FaultHook()(op);
  if (error == 0) return false;
  errno = error;
  return true;
}

std::string Reason(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// "a/b.MDB" gives "a", "/b.MDB" gives "/" and a bare "b.MDB" gives ".", so the result is never
// empty.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A write may take only part of the bytes: with 60 of 100 taken, the next call gets the last 40.
// The hook is asked once for the whole text, and empty bytes succeed without a write.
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
  if (Injected(FileOp::SyncDirectory)) return false;
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // Closing may overwrite errno, so the value left by fsync is kept and put back for the caller's
  // message.
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::string* error) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // A data directory that is missing or is a plain file holds no data either.
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    if (error != nullptr) *error = Reason("cannot open " + path, errno);
    return ReadStatus::Failed;
  }
  char chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // A count of zero means the end or an error, and ferror tells them apart; errno is saved before
  // fclose can change it.
  const bool failed = std::ferror(file) != 0;
  const int saved = errno;
  std::fclose(file);
  if (!failed) return ReadStatus::Read;
  bytes.clear();
  if (error != nullptr) *error = Reason("cannot read " + path, saved);
  return ReadStatus::Failed;
}

std::string PathIn(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool EnsureDirectory(const std::string& directory, std::string& error) {
  if (!Injected(FileOp::CreateDirectory) && ::mkdir(directory.c_str(), 0700) == 0) return true;
  // This errno is kept because stat may replace it. EEXIST does not say what is there: a
  // directory, or a link to one, is accepted and anything else is an error.
  const int saved = errno;
  struct stat info {};
  if (saved == EEXIST && ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return true;
  }
  error = saved == EEXIST ? "cannot create " + directory + ": a file of that name is in the way"
                          : Reason("cannot create " + directory, saved);
  return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  // A name of its own for every save, so nothing left behind by an earlier
  // run can stand in the way.
  std::string temporary = path + ".tmp-XXXXXX";
  // mkostemp writes the chosen characters into the string itself, so from here temporary is the
  // real name that the rename, the unlink and the messages use.
  const int fd = Injected(FileOp::CreateTemporary) ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot create a temporary file beside " + path, errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Reason("cannot write " + temporary, errno);
  // The bytes must be on the disk before the rename makes them the file;
  // otherwise a crash could leave an empty file where the old one was.
  if (ok && (Injected(FileOp::Sync) || ::fsync(fd) != 0)) {
    ok = false;
    error = Reason("cannot flush " + temporary + " to the disk", errno);
  }
  // The real close comes first, so the descriptor is released even when the hook fails this step.
  // Its error is reported only if nothing failed earlier, which keeps the first cause.
  const bool closeFailed = ::close(fd) != 0 || Injected(FileOp::Close);
  if (closeFailed && ok) {
    ok = false;
    error = Reason("cannot write " + temporary, errno);
  }
  if (ok && (Injected(FileOp::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0)) {
    ok = false;
    error = Reason("cannot replace " + path, errno);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (!SyncDirectory(DirectoryOf(path))) {
    error = Reason("cannot flush the directory of " + path + " to the disk", errno);
    return false;
  }
  return true;
}

bool IsTemporaryName(std::string_view name) {
  // "<data file name>.tmp-" and the six characters mkostemp chose.
  constexpr std::string_view kMark = ".tmp-";
  constexpr std::size_t kUnique = 6;
  // The minimum of 12 bytes keeps the unsigned subtraction below from wrapping.
  // "MN19953.MDB.tmp-a1B2c3" has 22 bytes, so its mark starts at 22 - 6 - 5 = 11.
  if (name.size() < kMark.size() + kUnique + 1) return false;
  const std::size_t mark = name.size() - kUnique - kMark.size();
  if (name.substr(mark, kMark.size()) != kMark) return false;
  for (const char c : name.substr(mark + kMark.size())) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  const std::string_view base = name.substr(0, mark);
  return base.ends_with(".MDB") || base.ends_with(".DIA");
}

int RemoveStaleTemporaries(const std::string& directory) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = PathIn(directory, entry->d_name);
    struct stat info {};
    // lstat does not follow links, so a symbolic link with such a name is left in place.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

void SetFileFaultHook(std::function<int(FileOp)> hook) {
  FaultHook() = std::move(hook);
}

bool RemoveFile(const std::string& path, std::string& error) {
  if (!Injected(FileOp::Remove) && (::unlink(path.c_str()) == 0 || errno == ENOENT)) return true;
  error = Reason("cannot remove " + path, errno);
  return false;
}

}  // namespace notes
