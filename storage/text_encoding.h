#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// How the data files hold text. A file that begins with these three bytes
// holds UTF-8 after them; any other file holds Windows-1252. Texts are written
// as Windows-1252 whenever that holds every character, so files of that code
// page, and the programs that read them, see no change.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWithUtf8Mark(std::string_view bytes);

// Windows-1252 bytes as UTF-8. Every byte has a character (the five the code
// page leaves undefined are the C1 controls of the same value), so every
// byte comes back on the way out.
std::string Windows1252ToUtf8(std::string_view bytes);
// The same into out, which takes at most room bytes (three per byte always
// fit); gives the text written there.
std::string_view Windows1252ToUtf8(std::string_view bytes, char* out, std::size_t room);

// The Windows-1252 bytes of a UTF-8 text, or nothing when it holds a
// character the code page lacks or is not valid UTF-8.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// A file's text as UTF-8: after the mark, the bytes as they are (an invalid
// sequence stays as it was, for the caller to show or to write back); without
// it, read as Windows-1252.
std::string FileTextToUtf8(std::string_view fileBytes);

// What a file holds for a UTF-8 text: its Windows-1252 bytes when they exist,
// else the mark followed by the text. The empty text is the empty file.
std::string Utf8ToFileText(std::string_view utf8);

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The byte length of the longest prefix of text that holds whole UTF-8
// sequences only, at most limit bytes: where a cut may fall.
std::size_t Utf8CutPoint(std::string_view text, std::size_t limit);

}  // namespace storage
