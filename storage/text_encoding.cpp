#include "storage/text_encoding.h"

#include <array>
#include <cstdint>

namespace storage {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr std::array<char16_t, 32> kHighCharacters = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The byte of a code point in Windows-1252, or -1.
int ByteOf(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kHighCharacters.size(); ++i) {
    if (kHighCharacters[i] == code) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// The length of the well-formed UTF-8 sequence at text[pos], or 0.
std::size_t SequenceAt(std::string_view text, std::size_t pos, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - pos < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool StartsWithUtf8Mark(std::string_view bytes) {
  return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kHighCharacters[byte - 0x80] : byte);
  }
  return out;
}

std::string_view Windows1252ToUtf8(std::string_view bytes, char* out, std::size_t room) {
  std::size_t length = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Nearly every byte of a note: ASCII is the same in both.
    if (byte < 0x80) {
      if (length == room) break;
      out[length++] = c;
      continue;
    }
    const char32_t code = byte >= 0x80 && byte <= 0x9F ? kHighCharacters[byte - 0x80] : byte;
    char sequence[3];
    const std::size_t size = code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
    if (length + size > room) break;
    if (size == 1) {
      sequence[0] = static_cast<char>(code);
    } else if (size == 2) {
      sequence[0] = static_cast<char>(0xC0 | (code >> 6));
      sequence[1] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      sequence[0] = static_cast<char>(0xE0 | (code >> 12));
      sequence[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      sequence[2] = static_cast<char>(0x80 | (code & 0x3F));
    }
    for (std::size_t i = 0; i < size; ++i) out[length++] = sequence[i];
  }
  return std::string_view(out, length);
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      out += utf8[pos++];
      continue;
    }
    char32_t code = 0;
    const std::size_t length = SequenceAt(utf8, pos, code);
    if (length == 0) return std::nullopt;
    const int byte = ByteOf(code);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
    pos += length;
  }
  return out;
}

FileEncoding EncodingOf(std::string_view fileBytes) {
  return StartsWithUtf8Mark(fileBytes) || IsMultiByteUtf8(fileBytes) ? FileEncoding::Utf8
                                                                       : FileEncoding::Windows1252;
}

std::string_view WithoutUtf8Mark(std::string_view fileBytes) {
  return StartsWithUtf8Mark(fileBytes) ? fileBytes.substr(kUtf8Mark.size()) : fileBytes;
}

std::string FileTextToUtf8(std::string_view fileBytes) {
  if (EncodingOf(fileBytes) == FileEncoding::Utf8) return std::string(WithoutUtf8Mark(fileBytes));
  return Windows1252ToUtf8(fileBytes);
}

std::string Utf8ToFileText(std::string_view utf8) {
  // A plain text whose bytes read back as UTF-8 (it begins with the mark's
  // three characters "ï»¿", or its letters form UTF-8 sequences, as "Ã©"
  // does) would come back as other characters: it goes out as UTF-8 too.
  if (std::optional<std::string> plain = Utf8ToWindows1252(utf8);
      plain && EncodingOf(*plain) == FileEncoding::Windows1252) {
    return std::move(*plain);
  }
  std::string out;
  out.reserve(kUtf8Mark.size() + utf8.size());
  out += kUtf8Mark;
  out += utf8;
  return out;
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos) {
  char32_t code = 0;
  return SequenceAt(text, pos, code);
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t code = 0;
    const std::size_t length = SequenceAt(bytes, pos, code);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

bool IsMultiByteUtf8(std::string_view bytes) {
  // Most files are ASCII up to their first accented letter, if any: those
  // bytes need no decoding, and a file without one is no UTF-8 of this kind.
  std::size_t first = 0;
  while (first < bytes.size() && static_cast<unsigned char>(bytes[first]) < 0x80) ++first;
  if (first == bytes.size()) return false;
  return IsValidUtf8(bytes.substr(first));
}

std::size_t Utf8CutPoint(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  // Back over continuation bytes to the start of the sequence the limit splits.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace storage
