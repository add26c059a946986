#pragma once
#include <string>
#include <string_view>

#include "storage/failure.h"
#include "storage/file_stamp.h"

namespace storage {

// Creates directory when it is missing, readable by its owner only; an
// existing directory keeps its mode.
Status EnsureDirectory(const std::string& directory);

struct [[nodiscard]] FileWrite {
  std::optional<Failure> failure;
  FileStamp stamp;  // when ok: the file as written

  bool ok() const { return !failure.has_value(); }
};

// Writes bytes into a new temporary file of a unique name in path's directory
// (mode 0600), flushes it to the disk, renames it over path and flushes the
// directory, so path holds either its old or its new bytes, never a part. On
// failure path is untouched and the temporary file is gone.
FileWrite WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes path; a file that is not there counts as removed.
Status RemoveFile(const std::string& path);

// Removes the temporary files that saves in directory left behind when they
// were cut short (a kill, a power cut): regular files named like
// "MN19953.MDB.tmp-a1B2c3", "19950105.DIA.tmp-a1B2c3" or
// "IMPORTED.UID.tmp-a1B2c3". Only safe while no
// other copy of the program can be saving there, that is with the data
// directory's lock held. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& directory);

// True for a name WriteFileAtomically gives its temporary files.
bool IsTemporaryName(std::string_view name);

}  // namespace storage
