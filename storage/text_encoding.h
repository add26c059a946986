#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// How the data files hold text. A file that begins with these three bytes
// holds UTF-8 after them. A file without them holds UTF-8 when its bytes are
// valid UTF-8 with at least one sequence of more than one byte (another
// program wrote it so: Windows-1252 text practically never forms such
// sequences), else Windows-1252. Texts are written as Windows-1252 whenever
// that holds every character, so files of that code page, and the programs
// that read them, see no change; otherwise as UTF-8 after the three bytes.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

enum class FileEncoding { Windows1252, Utf8 };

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

// The length of the well-formed UTF-8 sequence (no overlong form, surrogate
// or code point past U+10FFFF) that begins at text[pos], or 0 for none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos);

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Whether bytes are well-formed UTF-8 holding at least one sequence of more
// than one byte: UTF-8 that no plain ASCII text is.
bool IsMultiByteUtf8(std::string_view bytes);

// How a file's bytes hold their text: UTF-8 after the mark, UTF-8 without it
// (IsMultiByteUtf8), or Windows-1252 (everything else, ASCII included).
FileEncoding EncodingOf(std::string_view fileBytes);

// A file's bytes without the mark, when they begin with it.
std::string_view WithoutUtf8Mark(std::string_view fileBytes);

// A file's text as UTF-8: read in the file's encoding (EncodingOf). After the
// mark the bytes come as they are (an invalid sequence stays as it was, for
// the caller to show or to write back).
std::string FileTextToUtf8(std::string_view fileBytes);

// What a file holds for a UTF-8 text: its Windows-1252 bytes when they exist
// and read back as Windows-1252, else the mark followed by the text. The
// empty text is the empty file.
std::string Utf8ToFileText(std::string_view utf8);

// The byte length of the longest prefix of text that holds whole UTF-8
// sequences only, at most limit bytes: where a cut may fall.
std::size_t Utf8CutPoint(std::string_view text, std::size_t limit);

}  // namespace storage
