#include "tests/sync/caldav_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QThread>
#include <filesystem>
#include <string>

namespace calsync_test {
namespace {

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// Whether process `pid` itself holds the socket listening on 127.0.0.1:port.
// A connection alone could be taken by another test's server that won the
// port while ours was still starting and about to fail its bind.
bool ListensOn(qint64 pid, quint16 port) {
  QFile table("/proc/net/tcp");
  if (!table.open(QIODevice::ReadOnly)) return false;
  const QString local = QStringLiteral("0100007F:%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
  QStringList sockets;
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QStringList fields = QString::fromLatin1(line).simplified().split(' ');
    if (fields.size() > 9 && fields[1] == local && fields[3] == "0A") {  // LISTEN
      sockets << QStringLiteral("socket:[%1]").arg(fields[9]);
    }
  }
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code unreadable;
    const std::string target = std::filesystem::read_symlink(fd.path(), unreadable).string();
    if (sockets.contains(QString::fromStdString(target))) return true;
  }
  return false;
}

}  // namespace

const char* ServerName(ServerKind kind) {
  return kind == ServerKind::Radicale ? "Radicale" : "Xandikos";
}

CalDavServer::CalDavServer(ServerKind kind, QString directory)
    : kind_(kind), directory_(std::move(directory)) {}

CalDavServer::~CalDavServer() { stop(); }

QString CalDavServer::user() const { return kind_ == ServerKind::Radicale ? "ann" : QString(); }
QString CalDavServer::password() const {
  return kind_ == ServerKind::Radicale ? "Tr0ub4dor&3-ann" : QString();
}

QUrl CalDavServer::base() const {
  return QUrl(QStringLiteral("%1://127.0.0.1:%2/").arg(tls_ ? "https" : "http").arg(port_));
}

QUrl CalDavServer::home() const {
  return base().resolved(QUrl(kind_ == ServerKind::Radicale ? "/ann/" : "/user/calendars/"));
}

QString CalDavServer::start(const QString& certificate, const QString& key) {
  if (port_ != 0) return startOnce(certificate, key);  // a restart keeps its address
  // A free port may be taken by another test between our probe and the
  // server's bind: the server then stops at once, and another port is tried.
  QString why;
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreePort();
    why = startOnce(certificate, key);
    if (why.isEmpty() || (process_ && process_->state() == QProcess::Running)) return why;
  }
  return why;
}

QString CalDavServer::startOnce(const QString& certificate, const QString& key) {
  stop();
  QDir().mkpath(directory_);
  tls_ = !certificate.isEmpty();
  process_ = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", directory_);
  process_->setProcessEnvironment(environment);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(directory_ + "/server.log", QIODevice::Append);
  const QString listen = QStringLiteral("127.0.0.1:%1").arg(port_);

  if (kind_ == ServerKind::Radicale) {
    QProcess htpasswd;
    htpasswd.start("htpasswd", {"-b", "-m", "-c", directory_ + "/users", user(), password()});
    if (!htpasswd.waitForFinished(30000) || htpasswd.exitCode() != 0) {
      return "htpasswd failed (is apache2-utils installed?)";
    }
    QFile config(directory_ + "/radicale.conf");
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write the configuration";
    QString text = QStringLiteral(
                       "[server]\nhosts = %1\n%2"
                       "[auth]\ntype = htpasswd\nhtpasswd_filename = %3/users\n"
                       "htpasswd_encryption = md5\ndelay = 0\n"
                       "[rights]\ntype = owner_only\n"
                       "[storage]\nfilesystem_folder = %3/collections\n"
                       "[web]\ntype = none\n[logging]\nlevel = warning\nmask_passwords = True\n")
                       .arg(listen,
                            tls_ ? QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n").arg(certificate, key)
                                 : QString(),
                            directory_);
    config.write(text.toUtf8());
    config.close();
    process_->start("radicale", {"-C", directory_ + "/radicale.conf"});
  } else {
    process_->start("xandikos", {"-d", directory_ + "/data", "--defaults", "-l", "127.0.0.1", "-p",
                                 QString::number(port_), "--current-user-principal", "/user/"});
  }
  if (!process_->waitForStarted(30000)) {
    return QStringLiteral("%1 does not start (is it installed?)").arg(ServerName(kind_));
  }
  // Ready when it listens on its port itself; a server that dies is told at once.
  QDeadlineTimer deadline(60000);
  while (!deadline.hasExpired()) {
    if (process_->state() != QProcess::Running) {
      QFile log(directory_ + "/server.log");
      log.open(QIODevice::ReadOnly);
      return QStringLiteral("%1 stopped: %2").arg(ServerName(kind_), QString::fromUtf8(log.readAll()));
    }
    if (ListensOn(process_->processId(), port_)) return {};
    QThread::msleep(100);
  }
  return QStringLiteral("%1 did not take connections in time").arg(ServerName(kind_));
}

void CalDavServer::stop() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(10000)) {
      process_->kill();
      process_->waitForFinished(10000);
    }
  }
  process_.reset();
}

SelfSignedCertificate MakeSelfSignedCertificate(const QString& directory, const QString& name) {
  SelfSignedCertificate made{directory + "/" + name + ".pem", directory + "/" + name + ".key", {}};
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                            "-nodes", "-keyout", made.key, "-out", made.cert, "-days", "2", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return made;
  QProcess fingerprint;
  fingerprint.start("openssl", {"x509", "-noout", "-fingerprint", "-sha256", "-in", made.cert});
  if (!fingerprint.waitForFinished(60000)) return made;
  const QString line = QString::fromLatin1(fingerprint.readAllStandardOutput()).trimmed();
  made.fingerprint = line.mid(line.indexOf('=') + 1).toUpper();
  return made;
}

}  // namespace calsync_test
