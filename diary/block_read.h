#pragma once
#include <cstdint>

#include "diary/diary_text.h"

namespace diary {

// What a block read learnt about an open file.
struct BlockFacts {
  int32_t length = 0;      // [0, 63999], bytes before the text's zero byte
  bool shortened = false;  // longer than 63,999 bytes or holding a zero byte
  int64_t fileSize = 0;
};

// Reads the open descriptor fd into block: up to 32,000 bytes, then, unless
// the file ended, up to 32,000 more right after them. Zero-terminates the text
// at facts.length; the rest of the block is left as it was (nothing reads past
// the terminator), which spares the search clearing 64,000 bytes per file.
// false on a read error, with errno set.
bool ReadDiaryBlock(int fd, DiaryTextBlock& block, BlockFacts& facts);

}  // namespace diary
