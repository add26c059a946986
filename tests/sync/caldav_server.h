#pragma once
#include <QProcess>
#include <QString>
#include <QUrl>
#include <memory>

namespace calsync_test {

enum class ServerKind { Radicale, Xandikos };

const char* ServerName(ServerKind kind);

// A new key and self-signed certificate for 127.0.0.1, made by openssl in
// directory as NAME.pem and NAME.key, with its SHA-256 fingerprint as
// openssl gives it ("AB:CD:..."); empty where openssl failed.
struct SelfSignedCertificate {
  QString cert;
  QString key;
  QString fingerprint;
};
SelfSignedCertificate MakeSelfSignedCertificate(const QString& directory, const QString& name);

// A real CalDAV server from Debian's packages, on 127.0.0.1 with a free port,
// its storage in a directory of the test's own. Radicale checks an htpasswd
// user; Xandikos takes no authentication at all. Stopped when destroyed.
class CalDavServer {
 public:
  CalDavServer(ServerKind kind, QString directory);
  ~CalDavServer();
  CalDavServer(const CalDavServer&) = delete;
  CalDavServer& operator=(const CalDavServer&) = delete;

  // Starts the server and waits until it takes connections; "" when it
  // does, else why not. With a certificate and key, Radicale speaks TLS.
  QString start(const QString& certificate = {}, const QString& key = {});
  void stop();

  ServerKind kind() const { return kind_; }
  QUrl base() const;            // "http://127.0.0.1:PORT/"
  QString user() const;         // "" for Xandikos
  QString password() const;     // "" for Xandikos
  QUrl home() const;            // where calendars are made
  bool checksPasswords() const { return kind_ == ServerKind::Radicale; }

 private:
  QString startOnce(const QString& certificate, const QString& key);

  ServerKind kind_;
  QString directory_;
  quint16 port_ = 0;
  bool tls_ = false;
  std::unique_ptr<QProcess> process_;
};

}  // namespace calsync_test
