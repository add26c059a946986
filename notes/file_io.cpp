#include "notes/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define VESPRIA_HAVE_FSYNC 1
#endif

namespace {

std::string Reason(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// The bytes must be on the disk before the rename makes them the file;
// otherwise a crash could leave an empty file where the old one was.
bool SyncToDisk(std::FILE* file) {
#ifdef VESPRIA_HAVE_FSYNC
  return ::fsync(::fileno(file)) == 0;
#else
  (void)file;
  return true;
#endif
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return ReadStatus::Missing;
  char chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) bytes.clear();
  return failed ? ReadStatus::Failed : ReadStatus::Read;
}

std::string TemporaryFileOf(const std::string& path) {
  return path + ".tmp";
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = TemporaryFileOf(path);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = Reason("cannot create " + temporary, errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (ok) ok = std::fflush(file) == 0;
  if (ok) ok = SyncToDisk(file);
  if (!ok) error = Reason("cannot write " + temporary, errno);
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = Reason("cannot write " + temporary, errno);
  }
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
      ok = false;
      error = "cannot replace " + path + ": " + ec.message();
    }
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
}
