#include "sync/rules/record_lines.h"

#include <cstdint>
#include <cstdio>

#include "storage/atomic_write.h"
#include "storage/data_directory.h"
#include "storage/whole_file.h"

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

// Sets problem to "line N: why"; false, for returning.
bool Fault(std::string& problem, std::size_t lineNumber, std::string_view why) {
  problem = "line " + std::to_string(lineNumber) + ": ";
  problem += why;
  return false;
}

// The end line, whose first byte stands at lineStart of text; false with why.
bool EndLineHolds(std::string_view text, std::size_t lineStart,
                  const std::vector<std::string_view>& fields, const RecordFile& file,
                  const RecordCount& count, std::string& why) {
  const std::optional<std::size_t> records = count();
  if (!records || fields.size() != 3) {
    why = file.badEnd;
  } else if (fields[1] != std::to_string(*records)) {
    why = file.countDiffers;
  } else if (fields[2] != CheckSum(text.substr(0, lineStart))) {
    why = "the check sum does not match";
  } else {
    return true;
  }
  return false;
}

const RecordKind* KindOf(std::span<const RecordKind> kinds, std::string_view kind) {
  for (const RecordKind& each : kinds) {
    if (each.kind == kind) return &each;
  }
  return nullptr;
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

bool Refuse(std::string& why, std::string_view because) {
  why = because;
  return false;
}

bool ReadRecords(std::string_view text, const RecordFile& file, std::span<const RecordKind> kinds,
                 const RecordCount& count, std::string& problem) {
  if (text.size() > file.maxBytes) return Fault(problem, 0, "the file is too large");
  std::size_t lineNumber = 0;
  std::size_t position = 0;
  std::string why;
  while (position < text.size()) {
    const std::size_t lineEnd = text.find('\n', position);
    ++lineNumber;
    if (lineEnd == std::string_view::npos) return Fault(problem, lineNumber, "cut short");
    const std::string_view line = text.substr(position, lineEnd - position);
    const std::size_t lineStart = position;
    position = lineEnd + 1;
    if (lineNumber == 1) {
      if (line != file.header) return Fault(problem, 1, file.otherVersion);
      continue;
    }
    const std::vector<std::string_view> fields = SplitBlanks(line);
    if (fields[0] == "end") {
      if (!EndLineHolds(text, lineStart, fields, file, count, why)) {
        return Fault(problem, lineNumber, why);
      }
      if (position != text.size()) return Fault(problem, lineNumber + 1, "text after the end");
      return true;
    }
    const RecordKind* kind = KindOf(kinds, fields[0]);
    if (kind == nullptr) return Fault(problem, lineNumber, "an unknown line");
    if (!kind->take(fields, why)) return Fault(problem, lineNumber, why);
  }
  return Fault(problem, lineNumber, text.empty() ? "empty" : "no end line: cut short");
}

FileLoad LoadRecordFile(const std::string& path,
                        const std::function<bool(std::string_view text, std::string& problem)>& parse,
                        std::string& problem) {
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(path, bytes);
  if (read.status == storage::ReadStatus::Missing) return FileLoad::Missing;
  if (read.status == storage::ReadStatus::Failed) {
    problem = storage::Describe(*read.failure);
    return FileLoad::Failed;
  }
  return parse(bytes, problem) ? FileLoad::Read : FileLoad::Damaged;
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
