/*
 * Fills a fixed 64,000-byte block from an open file without allocating. ReadUpTo is the loop under
 * both halves of ReadDiaryBlock, which then settles the text's length, the file's size and whether
 * anything was cut. CheckedAfterShortRead works on the same descriptor, so that must still be
 * open.
 */
#include "diary/block_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace diary {

int64_t ReadUpTo(int fd, char* out, int64_t count, FileEnd end) {
  int64_t got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, out + got, static_cast<size_t>(count - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    got += n;
    if (end == FileEnd::AtShortRead) break;
  }
  return got;
}

bool ReadDiaryBlock(int fd, DiaryTextBlock& block, BlockFacts& facts, FileEnd end) {
  facts = BlockFacts{};
  const int64_t first = ReadUpTo(fd, block.text, kDiaryReadChunk, end);
  if (first < 0) return false;
  int64_t total = first;
  // Fewer than 32,000 bytes means the first half already met the end, so a second call is spared.
  if (first == kDiaryReadChunk) {
    const int64_t second = ReadUpTo(fd, block.text + first, kDiaryReadChunk, end);
    if (second < 0) return false;
    total += second;
  }
  facts.fileSize = total;
  // Only two full halves, 64,000 bytes, get here; the last byte gives way to the terminator.
  if (total > kLongestDiaryText) {
    // The block is full, so the file is longer than a text can be; only its
    // size is still to learn.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > total) facts.fileSize = info.st_size;
    total = kLongestDiaryText;
    facts.shortened = true;
  }
  // Looks only at the bytes just read, since an earlier file's text may still lie behind them.
  const void* zero = std::memchr(block.text, '\0', static_cast<size_t>(total));
  if (zero != nullptr) {
    facts.shortened = true;
    total = static_cast<const char*>(zero) - block.text;
  }
  facts.length = static_cast<int32_t>(total);
  block.text[total] = '\0';
  return true;
}

bool CheckedAfterShortRead(int fd, DiaryTextBlock& block, BlockFacts& facts) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  if (info.st_size <= facts.fileSize) return true;
  // Reading moved the offset, so without this the second read would start where the first stopped.
  if (::lseek(fd, 0, SEEK_SET) != 0) return false;
  return ReadDiaryBlock(fd, block, facts, FileEnd::Confirmed);
}

}  // namespace diary
