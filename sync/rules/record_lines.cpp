/*
 * Writes field values as words without blanks and reads them back, splits lines into such words,
 * and closes a text with a record count and check sum. Each value has one accepted spelling, so a
 * reader can refuse the rest. The functions share no state; saving takes a finished text.
 */
#include "sync/rules/record_lines.h"

#include <cstdint>
#include <cstdio>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"

namespace calsync::lines {
namespace {

// Bytes from 0x80 up are left as they are, so UTF-8 text stays readable. The unsigned type
// matters: as negative chars they would pass c <= 0x20.
bool Escaped(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

// Lower-case digits give -1 because EncodeField writes upper case: %0A is read, %0a is refused.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EncodeField(std::string_view field) {
  if (field.empty()) return "-";
  if (field == "-") return "%2D";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (Escaped(byte)) {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

bool DecodeField(std::string_view field, std::string& out) {
  out.clear();
  if (field == "-") return true;
  if (field.empty()) return false;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte == '%') {
      if (i + 2 >= field.size()) return false;
      const int high = HexValue(field[i + 1]);
      const int low = HexValue(field[i + 2]);
      if (high < 0 || low < 0) return false;
      const auto decoded = static_cast<unsigned char>(high * 16 + low);
      // An escape is taken only where EncodeField writes one: %20 passes, %41 (a plain A) fails,
      // and %2D passes only as the whole field.
      if (!Escaped(decoded) && !(decoded == '-' && field.size() == 3)) return false;
      out += static_cast<char>(decoded);
      i += 2;
    } else if (Escaped(byte)) {
      return false;
    } else {
      out += field[i];
    }
  }
  return true;
}

// Two blanks in a row give an empty field, which DecodeField refuses. An empty line gives one
// empty field, so the result has at least one element. The views point into line's text.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = line.find(' ', start);
    fields.push_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return fields;
}

std::string CheckSum(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string EndLine(std::size_t count, std::string_view textBefore) {
  return "end " + std::to_string(count) + ' ' + CheckSum(textBefore) + '\n';
}

bool Fault(std::string& problem, std::size_t lineNumber, const std::string& why) {
  problem = "line " + std::to_string(lineNumber) + ": " + why;
  return false;
}

storage::Status SaveInItsFolder(const std::string& path, const std::string& text) {
  // The data directory, then its SYNC folder.
  const std::string folder = storage::DirectoryOf(path);
  // Outer directory first, since the second lies within it; a failure returns before the file is
  // touched.
  for (const std::string& directory : {storage::DirectoryOf(folder), folder}) {
    const storage::Status made = storage::EnsureDirectory(directory);
    if (!made.ok()) return made;
  }
  const storage::FileWrite written = storage::WriteFileAtomically(path, text);
  return storage::Status{written.failure};
}

}  // namespace calsync::lines
