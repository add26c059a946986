/*
 * Resolves a bare program name to a full path and launches it detached, with its arguments passed
 * as a list. StartProgram looks the name up through FindProgram, so both agree on what would run.
 */
#include "platform/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

std::string FindProgram(const std::string& program) {
  const QString name = QString::fromStdString(program);
  // A bare name only: a path would let the caller point anywhere.
  if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
  QString found =
      QStandardPaths::findExecutable(name, {QCoreApplication::applicationDirPath()});
  // findExecutable given a directory list searches that list alone, so PATH needs this second
  // call.
  if (found.isEmpty()) found = QStandardPaths::findExecutable(name);
  return QFile::encodeName(found).toStdString();
}

int StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string path = FindProgram(program);
  if (path.empty()) return kStartNotFound;
  QStringList args;
  for (const std::string& argument : arguments) args << QFile::decodeName(argument.c_str());
  QProcess process;
  process.setProgram(QFile::decodeName(path.c_str()));
  process.setArguments(args);
  process.setWorkingDirectory(QDir::currentPath());
  // The child reads end-of-file at once instead of sharing our standard input.
  process.setStandardInputFile(QProcess::nullDevice());
  return process.startDetached() ? kStartOk : kStartFailed;
}

}  // namespace platform
