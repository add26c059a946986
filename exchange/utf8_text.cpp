/*
 * Replaces invalid UTF-8 and converts line ends between LF and CR LF.
 */
#include "exchange/utf8_text.h"

#include <QString>

namespace exchange {

std::string ValidUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
}

std::string ToLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only right before an LF; a lone CR stays in the text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string ToCrLf(std::string_view text) {
  // Pairs become single LFs first, so a text already in CR LF does not get a second CR.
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
