#pragma once
#include <string>
#include <string_view>

// Whole-file reads and atomic writes for the data files, in binary.

enum class ReadStatus {
  Missing,  // could not be opened (a month or day without data)
  Read,     // bytes hold the whole file
  Failed,   // opened but not readable (a directory, an I/O error)
};

ReadStatus ReadWholeFile(const std::string& path, std::string& bytes);

// The temporary file an atomic write of path goes through, in the same directory.
std::string TemporaryFileOf(const std::string& path);

// Writes bytes into TemporaryFileOf(path), flushes it to the disk and renames
// it over path, so path holds either its old or its new bytes, never a part.
// On failure path is untouched and error says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
