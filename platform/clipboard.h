#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Puts UTF-8 text on the system clipboard as Unicode text; a byte that is
// not UTF-8 goes on as U+FFFD.
void SetClipboardText(std::string_view text);
// The clipboard's text in UTF-8 (every character kept), or nothing when it
// holds no text.
std::optional<std::string> ClipboardText();

}  // namespace platform
