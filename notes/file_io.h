#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace notes {

// Whole-file reads and atomic writes for the data files, in binary.

enum class ReadStatus {
  Missing,  // no such file (a month or day without data)
  Read,     // bytes hold the whole file
  Failed,   // the file is there but could not be read (no permission, an I/O error)
};

// On Failed, error (when given) says why.
ReadStatus ReadWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

// "dir/name".
std::string PathIn(const std::string& directory, std::string_view name);

// Creates directory when it is missing, readable by its owner only; an
// existing directory keeps its mode. false, with error saying why, when it
// cannot be had.
bool EnsureDirectory(const std::string& directory, std::string& error);

// Writes bytes into a new temporary file of a unique name in path's directory
// (mode 0600), flushes it to the disk, renames it over path and flushes the
// directory, so path holds either its old or its new bytes, never a part. On
// failure path is untouched, the temporary file is gone and error says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Removes path; a file that is not there counts as removed.
bool RemoveFile(const std::string& path, std::string& error);

// Removes the temporary files that saves in directory left behind when they
// were cut short (a kill, a power cut): regular files named like
// "MN19953.MDB.tmp-a1B2c3" or "19950105.DIA.tmp-a1B2c3". Only safe while no
// other copy of the program can be saving there, that is with the data
// directory's lock held. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& directory);

// True for a name WriteFileAtomically gives its temporary files.
bool IsTemporaryName(std::string_view name);

// Every operation a save makes on the disk, in the order a save makes them.
enum class FileOp {
  CreateDirectory,
  CreateTemporary,
  Write,
  Sync,
  Close,
  Rename,
  SyncDirectory,
  Remove,
};

// Test seam: when set, the hook is asked before each of those operations and
// an errno it returns (0 for none) makes that operation fail with it, as a
// full or read-only disk would. nullptr removes it.
void SetFileFaultHook(std::function<int(FileOp)> hook);

}  // namespace notes
