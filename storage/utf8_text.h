#pragma once
#include <string>
#include <string_view>

namespace storage {

// Texts cross an iCalendar file as UTF-8, and the core holds UTF-8. Each
// byte that begins no well-formed sequence becomes U+FFFD, so nothing
// written is unreadable to the next program; a byte order mark at the start
// is dropped.
std::string ValidUtf8(std::string_view text);

// Line ends: the diary writes CR LF, iCalendar texts carry LF.
std::string ToLineFeeds(std::string_view text);
std::string ToCrLf(std::string_view text);

}  // namespace storage
