#pragma once
#include <string>
#include <string_view>

namespace exchange {

// Texts cross the file as UTF-8, and the core holds UTF-8. A byte sequence
// that is no UTF-8 becomes U+FFFD, so nothing written is unreadable to the
// next program.
std::string ValidUtf8(std::string_view text);

// Line ends: the diary writes CR LF, iCalendar texts carry LF.
std::string ToLineFeeds(std::string_view text);
std::string ToCrLf(std::string_view text);

}  // namespace exchange
