#include "storage/utf8_text.h"

#include "storage/text_encoding.h"

namespace storage {

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A byte order mark at the start says only how the text is held: it goes.
  for (std::size_t pos = StartsWithUtf8Mark(text) ? kUtf8Mark.size() : 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, pos);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++pos;
    } else {
      out.append(text, pos, length);
      pos += length;
    }
  }
  return out;
}

std::string ToLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string ToCrLf(std::string_view text) {
  const std::string lines = ToLineFeeds(text);
  std::string out;
  out.reserve(lines.size() + lines.size() / 16);
  for (const char c : lines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace storage
