/*
 * Turns a Failure into one line of text from the operation's verb, the path and the cause.
 */
#include "storage/failure.h"

#include <cstring>

namespace storage {

namespace {

const char* Verb(FileOp op) {
  switch (op) {
    case FileOp::Open:
      return "cannot open";
    case FileOp::Read:
      return "cannot read";
    case FileOp::CreateDirectory:
      return "cannot create the directory";
    case FileOp::CreateTemporary:
      return "cannot create a temporary file for";
    case FileOp::Write:
      return "cannot write";
    case FileOp::Sync:
      return "cannot flush to the disk";
    case FileOp::Close:
      return "cannot finish writing";
    case FileOp::Rename:
      return "cannot replace";
    // Ends in "of" because WriteFileAtomically passes the saved file's path here, not the
    // directory's.
    case FileOp::SyncDirectory:
      return "cannot flush to the disk the directory of";
    case FileOp::Remove:
      return "cannot remove";
  }
  // Reached only for a value outside the enum; without a default, a compiler can warn when a new
  // FileOp has no case.
  return "cannot use";
}

}  // namespace

std::string CauseText(int cause) {
  switch (cause) {
    case kNotRegularFile:
      return "it is not a regular file (a directory, a pipe, a socket or a device has its name)";
    case kNameInTheWay:
      return "a file of that name is in the way";
    default:
      return std::strerror(cause);
  }
}

// A Rename of a/b.DIA refused with EACCES reads "cannot replace a/b.DIA: Permission denied".
std::string Describe(const Failure& failure) {
  return std::string(Verb(failure.op)) + " " + failure.path + ": " + CauseText(failure.cause);
}

}  // namespace storage
