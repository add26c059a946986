/*
 * Loads a day's text from its file and stores it back. Both ways of loading open through OpenDay
 * and report in a DiaryLoad, but one fills a cleared buffer and probes for a longer file itself,
 * while the other leaves that to ReadDiaryBlock. Saving turns down unfit text before touching the
 * disk, then removes the file or replaces it.
 */
#include "diary/diary_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "diary/block_read.h"
#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"

namespace diary {

namespace {

// The bound keeps the scan inside the array even when no zero byte was stored.
std::string_view TextUpToZero(const char* text) {
  return std::string_view(text, strnlen(text, kLongestDiaryText));
}

// Opens name in directoryFd, the open directory (AT_FDCWD for a path), as a
// regular file; on Missing and Failed the load says so. The path for words is
// only made on a failure: a walk over the years mostly finds nothing.
storage::OpenedFile OpenDay(int directoryFd, const std::string& directory, const char* name,
                            DiaryLoad& load) {
  storage::OpenedFile opened = storage::OpenRegularFile(directoryFd, name);
  // Missing needs nothing here, as a fresh DiaryLoad already says so.
  if (opened.status == storage::ReadStatus::Failed) {
    load.status = DiaryReadStatus::Failed;
    load.failure =
        storage::Failure{storage::FileOp::Open, storage::PathIn(directory, name), opened.cause};
    load.error = storage::Describe(*load.failure);
  }
  return opened;
}

// Starts from a fresh load so no earlier result survives; the caller passes the error because
// errno may have changed since the read.
void ReadFailed(const std::string& path, int error, DiaryLoad& load) {
  load = DiaryLoad{};
  load.status = DiaryReadStatus::Failed;
  load.failure = storage::Failure{storage::FileOp::Read, path, error};
  load.error = storage::Describe(*load.failure);
}

}  // namespace

DiaryLoad LoadDiaryText(const std::string& path, DiaryTextBuffer& buffer) {
  // The read below fills at most 63,999 bytes, so the last one stays zero and ends the text at
  // every length.
  std::memset(buffer.text, 0, sizeof buffer.text);
  DiaryLoad load;
  const storage::OpenedFile opened = OpenDay(AT_FDCWD, std::string(), path.c_str(), load);
  if (opened.status != storage::ReadStatus::Read) return load;
  // One read of at most a text's length; a byte past it means the file is longer.
  const int64_t stored = ReadUpTo(opened.fd, buffer.text, kLongestDiaryText, FileEnd::Confirmed);
  // The probe byte lands outside the buffer, keeping its final zero. A file of 63,999 bytes gives
  // more = 0, one of 64,000 gives 1.
  char past = 0;
  const int64_t more =
      stored == kLongestDiaryText ? ReadUpTo(opened.fd, &past, 1, FileEnd::Confirmed) : 0;
  // Kept before close, which can overwrite errno.
  const int saved = errno;
  ::close(opened.fd);
  if (stored < 0 || more < 0) {
    // A failed read may have left part of the file here.
    std::memset(buffer.text, 0, sizeof buffer.text);
    ReadFailed(path, saved, load);
    return load;
  }
  // More than a text can hold; the rest is left unread, only counted.
  const int64_t size = more > 0 ? std::max(opened.stamp.size, stored + 1) : stored;
  load.status = DiaryReadStatus::Read;
  load.stamp = opened.stamp;
  load.fileSize = size;
  load.length = static_cast<int32_t>(strnlen(buffer.text, static_cast<size_t>(stored)));
  // A zero byte inside the file shows as a length below stored: 100 bytes with a zero at index 40
  // give length 40. For a longer file, size is at least stored + 1 even if the stamp says less.
  load.shortened = size > kLongestDiaryText || load.length < stored;
  return load;
}

DiaryLoad LoadDiaryText(const std::string& path, DiaryTextBlock& block) {
  return LoadDiaryTextAt(AT_FDCWD, std::string(), path.c_str(), block);
}

DiaryLoad LoadDiaryTextAt(int directoryFd, const std::string& directory, const char* name,
                          DiaryTextBlock& block) {
  // One byte is enough to empty the text on an early return; bytes of the previous day may remain
  // behind it.
  block.text[0] = '\0';
  DiaryLoad load;
  const storage::OpenedFile opened = OpenDay(directoryFd, directory, name, load);
  if (opened.status != storage::ReadStatus::Read) return load;
  BlockFacts facts;
  const bool ok = ReadDiaryBlock(opened.fd, block, facts);
  const int saved = errno;
  ::close(opened.fd);
  if (!ok) {
    // Empties the text again, since the read may have put bytes in before it failed.
    block.text[0] = '\0';
    ReadFailed(storage::PathIn(directory, name), saved, load);
    return load;
  }
  load.status = DiaryReadStatus::Read;
  load.stamp = opened.stamp;
  load.fileSize = facts.fileSize;
  load.length = facts.length;
  load.shortened = facts.shortened;
  return load;
}

std::string_view DiaryText(const DiaryTextBuffer& buffer) {
  return TextUpToZero(buffer.text);
}

std::string_view DiaryText(const DiaryTextBlock& block) {
  return TextUpToZero(block.text);
}

DiarySave SaveDiaryText(const std::string& path, std::string_view text) {
  DiarySave result;
  result.fileName = path;
  if (text.size() > static_cast<std::size_t>(kLongestDiaryText)) {
    result.ok = false;
    result.error = "cannot save " + path + ": the text has " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(kLongestDiaryText) +
                   " a day holds; the file is left as it is";
    return result;
  }
  // DiaryText stops at the first zero byte, so whatever followed one would be lost on loading.
  if (text.find('\0') != std::string_view::npos) {
    result.ok = false;
    result.error =
        "cannot save " + path + ": the text holds a zero byte; the file is left as it is";
    return result;
  }
  // Used for disk failures only; the refusals above leave failure unset, which lets a caller tell
  // the two apart.
  auto failed = [&](const storage::Failure& failure, const std::string& prefix = {}) {
    result.ok = false;
    result.failure = failure;
    result.error = prefix + storage::Describe(failure);
    return result;
  };
  // Comes before the directory is made, so clearing a day does not create one.
  if (text.empty()) {
    // A day without text has no file.
    const storage::Status removed = storage::RemoveFile(path);
    return removed.ok() ? result : failed(*removed.failure);
  }
  if (const storage::Status made = storage::EnsureDirectory(storage::DirectoryOf(path));
      !made.ok()) {
    return failed(*made.failure, "cannot save " + path + ": ");
  }
  const storage::FileWrite written = storage::WriteFileAtomically(path, text);
  if (!written.ok()) return failed(*written.failure);
  result.stamp = written.stamp;
  return result;
}

// DiaryText yields at most 63,999 bytes and no zero byte, so neither refusal can occur on this
// way; a buffer starting with zero removes the file.
DiarySave SaveDiaryText(const std::string& path, const DiaryTextBuffer& buffer) {
  return SaveDiaryText(path, DiaryText(buffer));
}

}  // namespace diary
