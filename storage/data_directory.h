#pragma once
#include <string>
#include <string_view>

namespace storage {

// The data directory a run uses unless told otherwise, under the current
// directory. main names it once and hands it through the lock into the
// application; tests and tools hand their own.
inline constexpr const char* kDefaultDataDirectory = "VESPRDAT";

// "dir/name".
std::string PathIn(const std::string& directory, std::string_view name);

// The directory part of path: "." for a bare name, "/" for a file in the root.
std::string DirectoryOf(const std::string& path);

}  // namespace storage
