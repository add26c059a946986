/*
 * Puts a list of read failures into one message.
 */
#include "shell/recalled_lines.h"

#include "platform/message_box.h"

void TellUnreadFiles(QWidget* owner, const std::vector<std::string>& failures,
                     std::string_view caption) {
  if (failures.empty()) return;
  std::string text;
  for (const std::string& failure : failures) {
    // The break goes before each failure but the first, so no empty line ends the text.
    text += (text.empty() ? "" : "\r\n") + failure;
  }
  platform::MessageBox(owner, text, caption, platform::MessageIcon::Stop);
}
