#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>
#include <string>

namespace calsync {

// What a sync needs to reach one calendar. The password is handed in by the
// caller (the secret store, standard input) and kept only here: it goes into
// an Authorization header and nowhere else.
struct Account {
  QUrl server;    // where discovery starts; never holds a user part
  QString user;
  QString password;
  QUrl calendar;  // the collection, once chosen
  // SHA-256 fingerprints ("AB:CD:...", upper case) of certificates the user
  // trusts although they fail verification.
  QSet<QString> trustedFingerprints;
};

// The URL without its user part (user name and password) and fragment: what
// may be shown, logged or kept.
QUrl WithoutUserInfo(const QUrl& url);

// Empty when a request may go to url; otherwise why not, for the user: only
// https, or plain http to this machine (127.0.0.0/8, ::1, localhost).
QString RefusalOfUrl(const QUrl& url);

bool IsLoopbackHost(const QString& host);

// The file name key of an account's sync state: the first 16 hex digits of
// the SHA-256 of its server, user and calendar, so each calendar of each
// account keeps its own state and the name tells nothing.
QString AccountKey(const Account& account);

// SHA-256 of bytes as 64 lower-case hex digits.
std::string HashHex(const QByteArray& bytes);

}  // namespace calsync
