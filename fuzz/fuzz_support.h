#pragma once
// What the fuzz targets share: their check, and a scratch folder for a run.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzing {

// A property that does not hold aborts, so that libFuzzer keeps the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// "vespria-fuzz-NAME-XXXXXX", made at the first call (whose name counts) and
// kept to the end of the process; removed at exit. Every save syncs to the
// disk; on a memory file system that costs nothing, so a bounded run tries
// many more inputs.
inline const std::string& ScratchFolder(std::string_view name) {
  static const std::string* folder = [name] {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("vespria-fuzz-" + std::string(name) + "-XXXXXX")).string();
    Check(mkdtemp(pattern.data()) != nullptr);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(*folder, ec);
    });
    return new std::string(pattern);  // never freed: the exit handler still needs it
  }();
  return *folder;
}

}  // namespace fuzzing
