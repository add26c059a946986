#include "exchange/utf8_text.h"

#include <QString>

namespace exchange {

std::string ValidUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
}

std::string_view WithoutBrokenEnd(std::string_view text) {
  // Back over the continuation bytes (10xxxxxx) to the last lead byte, and
  // keep the character only when all its bytes are there.
  std::size_t lead = text.size();
  int continuations = 0;
  while (lead > 0 && continuations < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) {
    --lead;
    ++continuations;
  }
  if (lead == 0) return text;
  const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
  const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  if (length > 1 && continuations + 1 < length) return text.substr(0, lead - 1);
  return text;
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

}  // namespace exchange
