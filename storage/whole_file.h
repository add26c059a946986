#pragma once
#include <string>

#include "storage/failure.h"
#include "storage/file_stamp.h"

namespace storage {

enum class ReadStatus {
  Missing,  // no such file, or no data directory: a month or day without data
  Read,     // the file was read
  Failed,   // something is there but could not be read; failure says why
};

// A file opened for reading, or why not. A name that holds anything but a
// regular file (a pipe, a socket, a device, a directory) counts as Failed
// with kNotRegularFile, so no read ever waits on a writer that never comes.
struct [[nodiscard]] OpenedFile {
  ReadStatus status = ReadStatus::Missing;
  int fd = -1;      // on Read: the caller closes it
  FileStamp stamp;  // on Read: the file as opened
  int cause = 0;    // on Failed: errno or kNotRegularFile
};

// Opens name relative to the directory descriptor (AT_FDCWD for a path),
// without blocking, and checks it is a regular file.
OpenedFile OpenRegularFile(int directoryFd, const char* name);

// For a walk over thousands of names, where a look at each file would cost a
// system call apiece: opens name without blocking but without checking what
// it is (the stamp stays empty). A read from it cannot wait either; the
// caller checks with StampOfOpenFile before it trusts what it read, and
// whenever a read gives nothing or fails with EISDIR or EAGAIN, which is
// what a directory, a pipe or a device gives.
OpenedFile OpenWithoutLooking(int directoryFd, const char* name);

// The stamp of an open file; false, with cause set (errno or
// kNotRegularFile), when it cannot be had or the file is not a regular one.
bool StampOfOpenFile(int fd, FileStamp& stamp, int& cause);

// The result of a whole-file read.
struct [[nodiscard]] FileRead {
  ReadStatus status = ReadStatus::Missing;
  FileStamp stamp;                 // on Read: the file as read; else a missing file's
  std::optional<Failure> failure;  // on Failed
};

// Reads the whole file at path into bytes, in binary; bytes is empty unless Read.
FileRead ReadWholeFile(const std::string& path, std::string& bytes);

// Ok when path names a regular file or nothing; a failure (kNotRegularFile,
// or why it cannot be looked at) otherwise.
Status CheckRegularOrMissing(const std::string& path);

}  // namespace storage
