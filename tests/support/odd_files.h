#pragma once
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

// Things that are not regular files, made under a data file's name: a read
// of any of them must be told as a failure and must never wait.
enum class OddFile { Fifo, Directory, Socket };

inline const char* OddFileName(OddFile kind) {
  switch (kind) {
    case OddFile::Fifo:
      return "Fifo";
    case OddFile::Directory:
      return "Directory";
    case OddFile::Socket:
      return "Socket";
  }
  return "?";
}

// Makes path (its directory too) into the odd file; false when it cannot.
// A socket keeps its name once its descriptor is closed.
inline bool MakeOddFile(OddFile kind, const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  switch (kind) {
    case OddFile::Fifo:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case OddFile::Directory:
      return std::filesystem::create_directory(path);
    case OddFile::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (fd < 0) return false;
      const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);
      return bound;
    }
  }
  return false;
}

inline constexpr OddFile kOddFiles[] = {OddFile::Fifo, OddFile::Directory, OddFile::Socket};

// Ends the test binary should a read block: none of these may take a second.
class HangGuard {
 public:
  HangGuard() { ::alarm(1); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};
