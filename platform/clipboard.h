#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Puts Windows-1252 text on the system clipboard as Unicode text.
void SetClipboardText(std::string_view text);
// The clipboard's text in Windows-1252, or nothing when it holds no text.
std::optional<std::string> ClipboardText();

}  // namespace platform
