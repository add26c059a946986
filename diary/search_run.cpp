#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "diary/block_read.h"
#include "diary/search.h"
#include "storage/open_directory.h"
#include "storage/whole_file.h"

namespace diary {

namespace {

bool IsMissing(int error) {
  return error == ENOENT || error == ENOTDIR;
}

// Steps past the date just examined; at a year bound the period is over.
void StepPast(SearchState& state) {
  if (!StepSearchDate(state.next, state.options.backward != 0)) state.over = 1;
}

// A result about state.next; what, when given, starts the error text.
SearchResult ResultAt(SearchOutcome outcome, const SearchState& state,
                      const std::string& dataDirectory, const char* what, int error) {
  SearchResult result;
  result.outcome = outcome;
  result.date = state.next;
  result.fileName = MakeDiaryFileName(dataDirectory, state.next);
  if (what != nullptr) {
    result.error = std::string(what) + " " + result.fileName + ": " + storage::CauseText(error);
  }
  return result;
}

// Reads the opened file of state.next into block; false, with error set, when
// it cannot be read. The hit goes to the window, which must learn the whole
// truth about the file before it may save over it.
bool ReadOpenedDate(const SearchState& state, storage::OpenedFile& opened, DiaryTextBlock& block,
                    BlockFacts& facts, bool& hit, int& error) {
  const SearchOptions& options = state.options;
  const int fd = opened.fd;
  bool read = ReadDiaryBlock(fd, block, facts, FileEnd::AtShortRead);
  error = read ? 0 : errno;
  // A directory fails the read, a pipe without a writer reads as empty
  // or would block: either is no regular file.
  const bool odd = read ? facts.fileSize == 0 : error == EISDIR || error == EAGAIN;
  hit = read && DayMatches(options, state.plain, std::string_view(block.text, facts.length));
  if (hit || odd) {
    read = storage::StampOfOpenFile(fd, opened.stamp, error);
    if (read && hit) {
      read = CheckedAfterShortRead(fd, block, facts);
      if (!read) error = errno;
      hit = read && DayMatches(options, state.plain, std::string_view(block.text, facts.length));
    }
  }
  return read;
}

// Looks at the file of state.next: a result that ends the run (a hit, a
// failure, no block to read into), or none to go on. Anything but a regular
// file (a pipe would block the search for good) is a file that cannot be
// read. Files are not looked at one by one (a system call each, over
// thousands of dates): what a read gives tells, and a hit is looked at
// before it is shown.
std::optional<SearchResult> ExamineDate(SearchState& state, const std::string& dataDirectory,
                                        int directoryFd, DiaryTextBlock* block) {
  storage::OpenedFile opened = storage::OpenWithoutLooking(directoryFd, state.fileName);
  if (opened.status == storage::ReadStatus::Failed) {
    SearchResult failure =
        ResultAt(SearchOutcome::ReadFailed, state, dataDirectory, "cannot open", opened.cause);
    StepPast(state);
    return failure;
  }
  if (opened.status != storage::ReadStatus::Read) return std::nullopt;
  if (block == nullptr) {
    ::close(opened.fd);
    return ResultAt(SearchOutcome::NoBlock, state, dataDirectory, nullptr, 0);
  }
  BlockFacts facts;
  bool hit = false;
  int error = 0;
  const bool read = ReadOpenedDate(state, opened, *block, facts, hit, error);
  ::close(opened.fd);
  if (!read) {
    const char* what = error == storage::kNotRegularFile ? "cannot open" : "cannot read";
    SearchResult failure = ResultAt(SearchOutcome::ReadFailed, state, dataDirectory, what, error);
    StepPast(state);
    return failure;
  }
  if (!hit) return std::nullopt;
  SearchResult found = ResultAt(SearchOutcome::Hit, state, dataDirectory, nullptr, 0);
  found.text = std::string_view(block->text, static_cast<std::size_t>(facts.length));
  found.shortened = facts.shortened;
  found.fileSize = facts.fileSize;
  found.stamp = opened.stamp;
  StepPast(state);
  return found;
}

}  // namespace

SearchResult RunSearch(SearchState& state, const std::string& dataDirectory,
                       DiaryTextBlock* block) {
  SearchResult result;  // PeriodEnded
  if (state.over != 0) return result;

  // Each date's file is opened relative to the data directory, opened once
  // per run: no path is built or resolved per date.
  const storage::OpenDirectory directory(dataDirectory);
  if (directory.fd() < 0 && !IsMissing(errno)) {
    // Nothing was examined, so the date stays the next one for "Again".
    const int error = errno;
    SearchResult failure = ResultAt(SearchOutcome::ReadFailed, state, dataDirectory, nullptr, 0);
    failure.error = "cannot open the data directory " + dataDirectory + " to read " +
                    failure.fileName + ": " + std::strerror(error);
    return failure;
  }
  const bool haveDirectory = directory.fd() >= 0;

  for (;;) {
    if (state.next == state.stop) {
      state.over = 1;
      return result;
    }
    MakeDiaryBareName(state.next, state.fileName);
    if (haveDirectory) {
      if (std::optional<SearchResult> ending =
              ExamineDate(state, dataDirectory, directory.fd(), block)) {
        return *ending;
      }
    }
    StepPast(state);
    if (state.over != 0) return result;
  }
}

}  // namespace diary
