#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "diary/diary_buffers.h"
#include "storage/failure.h"
#include "storage/file_stamp.h"

namespace diary {

enum class DiaryReadStatus {
  Missing,  // no file (or no data directory): the day has no text
  Read,     // the text holds the file's bytes, see shortened
  Failed,   // something is there but could not be read, or is not a regular
            // file (a pipe, a socket, a device, a directory); error says why
};

// What a read found. A shortened day must not be saved over without asking:
// its file holds more than the text shows.
struct [[nodiscard]] DiaryLoad {
  DiaryReadStatus status = DiaryReadStatus::Missing;
  // The file is longer than 63,999 bytes or holds a zero byte, so the text
  // (up to the first zero byte, at most 63,999 bytes) is not the whole file.
  bool shortened = false;
  int64_t fileSize = 0;                     // bytes in the file; 0 when Missing
  int32_t length = 0;                       // [0, 63999], bytes of the text before its zero byte
  storage::FileStamp stamp;                 // on Read: the file as read, to tell a later change
  std::optional<storage::Failure> failure;  // on Failed
  std::string error;                        // on Failed: which file and why, in words
};

// The opening day's way: fills the buffer with zero bytes and copies the
// file in, up to 63,999 bytes. On Missing and Failed
// the buffer holds the empty text.
DiaryLoad LoadDiaryText(const std::string& path, DiaryTextBuffer& buffer);

// The found days' and the search's way: up to 32,000 bytes, then, unless the
// file ended, up to 32,000 more right after them; the text is cut to 63,999
// bytes and zero-terminated. Gives the same text and report as LoadDiaryText.
DiaryLoad LoadDiaryText(const std::string& path, DiaryTextBlock& block);
// The same for the file name in directoryFd, the open directory directory.
DiaryLoad LoadDiaryTextAt(int directoryFd, const std::string& directory, const char* name,
                          DiaryTextBlock& block);

// The text of a buffer or block, up to its first zero byte (at most 63,999 bytes).
std::string_view DiaryText(const DiaryTextBuffer& buffer);
std::string_view DiaryText(const DiaryTextBlock& block);

struct [[nodiscard]] DiarySave {
  bool ok = true;
  std::string fileName;                     // the file written or removed (or that could not be)
  std::optional<storage::Failure> failure;  // the disk's failure; none for a refused text
  std::string error;                        // why not; empty when ok
  storage::FileStamp stamp;                 // when ok: the file as written (missing once removed)
};

// Stores text as the file path, byte for byte (no line ends translated),
// atomically, creating the file's directory when it is missing. The empty
// text removes the file instead, so a zero-byte file is never left. On
// failure the old file is whole and the result says which file and why; a
// text longer than 63,999 bytes or holding a zero byte is refused, not cut.
DiarySave SaveDiaryText(const std::string& path, std::string_view text);
// The buffer's text, up to its first zero byte.
DiarySave SaveDiaryText(const std::string& path, const DiaryTextBuffer& buffer);

}  // namespace diary
