#pragma once
#include <cstddef>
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

// Sets problem to "line N: why"; false, for returning.
bool Fault(std::string& problem, std::size_t lineNumber, const std::string& why);

// Writes the file atomically, making the data directory and the file's folder first.
storage::Status SaveInItsFolder(const std::string& path, const std::string& text);

}  // namespace calsync::lines
