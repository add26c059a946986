#pragma once

namespace diary {

// A day's text is at most 63,999 bytes: a 64,000-byte store less its zero byte.
inline constexpr int kDiaryTextSize = 64000;
inline constexpr int kLongestDiaryText = kDiaryTextSize - 1;
// The block reading takes a file in two reads of at most this many bytes.
inline constexpr int kDiaryReadChunk = 32000;

// The text of the diary window's opening day, zero-terminated.
struct DiaryTextBuffer {
  char text[kDiaryTextSize];
};

// The separate block that found days and the search read into, zero-terminated
// after the text. Owned by the caller and reused, so no date costs an allocation.
struct DiaryTextBlock {
  char text[kDiaryTextSize];
};

}  // namespace diary
