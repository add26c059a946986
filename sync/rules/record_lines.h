#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/failure.h"

// The line format of the sync's own files (the state, the places): a version
// line, records of blank-separated fields, and an end line with the count of
// records and a check sum of all before it, so that a cut or altered file is
// known as such and never half read.
namespace calsync::lines {

// A field with blanks, controls and '%' as %XX; "-" for an empty one.
std::string EncodeField(std::string_view field);
// Only what EncodeField writes is taken back, so a changed byte shows.
bool DecodeField(std::string_view field, std::string& out);

std::vector<std::string_view> SplitBlanks(std::string_view line);

// The check sum of the text before the end line (64-bit FNV-1a, in hex).
std::string CheckSum(std::string_view text);
// "end COUNT SUM\n" for the text so far.
std::string EndLine(std::size_t count, std::string_view textBefore);

// What sets one file of this format apart: its version line, its size limit
// and the words of its problems.
struct RecordFile {
  std::string_view header;
  std::string_view otherVersion;  // why, when the first line is another
  std::size_t maxBytes = 0;       // a larger file is taken as damaged
  std::string_view badEnd;        // why, when the end line is not "end COUNT SUM" or too early
  std::string_view countDiffers;  // why, when the end line's count is another
};

// The reader of one kind of record line (its first field): take refuses the
// line by setting why and returning false.
struct RecordKind {
  std::string_view kind;
  std::function<bool(const std::vector<std::string_view>& fields, std::string& why)> take;
};

// Sets why to because; false, for a reader's return.
bool Refuse(std::string& why, std::string_view because);

// The records read so far, as the end line must count them; none where an end
// line may not stand yet.
using RecordCount = std::function<std::optional<std::size_t>()>;

// Reads the version line, hands each record line to the reader of its kind
// and checks the end line against count() and the check sum of all before it;
// nothing may follow it. False, with problem "line N: why", at the first fault.
bool ReadRecords(std::string_view text, const RecordFile& file, std::span<const RecordKind> kinds,
                 const RecordCount& count, std::string& problem);

// What became of reading one of these files.
enum class FileLoad {
  Read,     // trusted
  Missing,
  Damaged,  // cut, altered, of another version (problem says why)
  Failed,   // there but unreadable (permissions)
};

// Reads the file at path and hands its text to parse, which refuses it by
// returning false with problem set: then Damaged.
FileLoad LoadRecordFile(const std::string& path,
                        const std::function<bool(std::string_view text, std::string& problem)>& parse,
                        std::string& problem);

// Writes the file atomically, making the data directory and the file's folder first.
storage::Status SaveInItsFolder(const std::string& path, const std::string& text);

}  // namespace calsync::lines
