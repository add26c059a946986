/*
 * Converts text between UTF-8 and QString, passing the view's length because it need not be
 * null-terminated.
 */
#include "platform/text_codec.h"

namespace platform {

QString FromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

}  // namespace platform
