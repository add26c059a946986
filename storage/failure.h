#pragma once
#include <optional>
#include <string>

namespace storage {

// Every operation the data files see, in the order a save makes them after
// the reads.
enum class FileOp {
  Open,
  Read,
  CreateDirectory,
  CreateTemporary,
  Write,
  Sync,
  Close,
  Rename,
  SyncDirectory,
  Remove,
};

// Causes of our own, beside errno values (which are all positive).
inline constexpr int kNotRegularFile = -1;  // a directory, pipe, socket or device has the name
inline constexpr int kNameInTheWay = -2;    // a file stands where a directory must be

// Why a file operation failed: what was tried, on which path, and the cause.
struct Failure {
  FileOp op = FileOp::Open;
  std::string path;
  int cause = 0;  // errno, or one of the causes above

  friend bool operator==(const Failure&, const Failure&) = default;
};

// "cannot open VESPRDAT/MN19953.MDB: Permission denied".
std::string Describe(const Failure& failure);

// The reason alone: "Permission denied", "it is not a regular file".
std::string CauseText(int cause);

// The result of an operation that yields nothing else. A caller cannot drop it.
struct [[nodiscard]] Status {
  std::optional<Failure> failure;

  bool ok() const { return !failure.has_value(); }
  static Status Ok() { return {}; }
  static Status Failed(FileOp op, std::string path, int cause) {
    return Status{Failure{op, std::move(path), cause}};
  }
};

}  // namespace storage
