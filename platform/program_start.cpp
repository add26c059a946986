#include "platform/program_start.h"

#include <QProcess>
#include <QStringList>

#include "platform/text_codec.h"

namespace platform {

int StartProgram(std::string_view commandLine) {
  QStringList words = QProcess::splitCommand(FromAnsi(commandLine));
  if (words.isEmpty()) return kStartNotFound;
  const QString program = words.takeFirst();
  return QProcess::startDetached(program, words) ? kStartOk : kStartNotFound;
}

}  // namespace platform
