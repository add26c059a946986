/*
 * Joins and splits paths as text without touching the disk; an empty directory gives the bare
 * name, with no slash before it.
 */
#include "storage/data_directory.h"

namespace storage {

std::string PathIn(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace storage
