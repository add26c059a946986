/*
 * Passes text between the system clipboard and UTF-8 strings, giving nullopt instead of an empty
 * string when the clipboard offers no text.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/text_codec.h"

namespace platform {

void SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(FromUtf8(text));
}

std::optional<std::string> ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) return std::nullopt;
  return ToUtf8(data->text());
}

}  // namespace platform
