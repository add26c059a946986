#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes of the core <-> Unicode of the widgets and the clipboard.
QString FromAnsi(std::string_view bytes);
// A character Windows-1252 cannot hold becomes "?".
std::string ToAnsi(const QString& text);

}  // namespace platform
