#pragma once
#include <cstdint>

#include "diary/diary_buffers.h"

namespace diary {

// What a block read learnt about an open file.
struct BlockFacts {
  int32_t length = 0;      // [0, 63999], bytes before the text's zero byte
  bool shortened = false;  // longer than 63,999 bytes or holding a zero byte
  int64_t fileSize = 0;
};

// How a read knows a file has ended.
enum class FileEnd {
  // Reads until read() gives 0: always right, one more call per file.
  Confirmed,
  // A read that gives fewer bytes than asked is taken as the end. Files in
  // the page cache are read whole on Linux, so this is only wrong on a file
  // system that returns short reads mid-file; the search uses it to save a
  // call per date and checks each hit with CheckedAfterShortRead.
  AtShortRead,
};

// Reads fd into out until count bytes are in or the file ends (with
// AtShortRead: after the first read that gives any); -1 on an error, with
// errno set.
int64_t ReadUpTo(int fd, char* out, int64_t count, FileEnd end);

// Reads the open descriptor fd into block: up to 32,000 bytes, then, unless
// the file ended, up to 32,000 more right after them. Zero-terminates the text
// at facts.length; the rest of the block is left as it was (nothing reads past
// the terminator), which spares the search clearing 64,000 bytes per file.
// false on a read error, with errno set.
bool ReadDiaryBlock(int fd, DiaryTextBlock& block, BlockFacts& facts,
                    FileEnd end = FileEnd::Confirmed);

// After a read with FileEnd::AtShortRead: when the file's size says it held
// more than was read, reads it again from the start with FileEnd::Confirmed.
// false on an error, with errno set.
bool CheckedAfterShortRead(int fd, DiaryTextBlock& block, BlockFacts& facts);

}  // namespace diary
