#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace platform {

// The core's texts are UTF-8; the widgets and the clipboard hold Unicode.
// Every character goes both ways; a byte that is not UTF-8 shows as U+FFFD.
QString FromUtf8(std::string_view bytes);
std::string ToUtf8(const QString& text);

}  // namespace platform
