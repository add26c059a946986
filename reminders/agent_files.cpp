/*
 * Works out where the agent's state file and autostart entry lie, and writes or removes that
 * entry. Both paths start from an XDG base directory, with a fallback under the home directory.
 * The state path also carries a hash of the absolute data directory, which keeps the delivered
 * lists of different directories apart; the autostart path carries none, so a later entry replaces
 * an earlier one.
 */
#include "reminders/agent_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "resources/app_names.h"

namespace reminders {

namespace {

QString XdgDirectory(const char* variable, const char* fallbackUnderHome) {
  const QString set = qEnvironmentVariable(variable);
  // A relative value counts as unset: XDG_STATE_HOME=state still gives .local/state under the home
  // directory.
  if (!set.isEmpty() && QDir::isAbsolutePath(set)) return set;
  return QDir::homePath() + "/" + fallbackUnderHome;
}

// Desktop entry values escape backslashes, and a path with a blank is quoted.
QString ExecArgument(QString path) {
  path.replace("\\", "\\\\");
  if (!path.contains(' ') && !path.contains('"')) return path;
  path.replace("\"", "\\\"");
  return "\"" + path + "\"";
}

}  // namespace

QString AbsoluteDataDirectory(const QString& dataDirectory) {
  // Symbolic links are not resolved, so a link and its target count as two directories.
  return QFileInfo(dataDirectory).absoluteFilePath();
}

QString DeliveredStatePath(const QString& dataDirectory) {
  // Changing the hash, its input or the length of 12 digits would leave existing state files
  // unfound.
  const QByteArray hash = QCryptographicHash::hash(AbsoluteDataDirectory(dataDirectory).toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(12);
  return XdgDirectory("XDG_STATE_HOME", ".local/state") + "/vespria/delivered-" +
         QString::fromLatin1(hash) + ".txt";
}

QString AutostartEntryPath() {
  return XdgDirectory("XDG_CONFIG_HOME", ".config") +
         "/autostart/" + QString::fromLatin1(id::app::kAppId) + "-reminders.desktop";
}

bool WriteAutostartEntry(const QString& program, const QString& workingDirectory) {
  const QString path = AutostartEntryPath();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QString entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Vespria Reminders\n"
                        "Comment=Desktop notifications at the times of Vespria's notes\n"
                        "Exec=" + ExecArgument(program) + " --reminders\n"
                        "Path=" + workingDirectory + "\n"
                        "Icon=" + QString::fromLatin1(id::app::kAppId) + "\n"
                        "Terminal=false\n"
                        "NoDisplay=true\n"
                        "X-GNOME-Autostart-enabled=true\n";
  // A failed write needs no check here: QSaveFile remembers it, and commit() then returns false
  // and leaves the old entry in place.
  file.write(entry.toUtf8());
  return file.commit();
}

bool RemoveAutostartEntry() {
  const QString path = AutostartEntryPath();
  // An entry that is already absent counts as success.
  return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace reminders
