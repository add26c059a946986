/*
 * Decides which server addresses a request may go to and derives hashed names for accounts.
 * Messages that show a whole URL, and the account key, first strip it of its user part, so a
 * password typed into an address reaches neither.
 */
#include "sync/account.h"

#include <QCryptographicHash>
#include <QHostAddress>

namespace calsync {

QUrl WithoutUserInfo(const QUrl& url) {
  return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

QString RefusalOfUrl(const QUrl& url) {
  const QUrl shown = WithoutUserInfo(url);
  if (!url.isValid() || url.host().isEmpty()) {
    return QStringLiteral("%1 is not a server address").arg(shown.toDisplayString());
  }
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return {};
  if (scheme == QLatin1String("http")) {
    if (IsLoopbackHost(url.host())) return {};
    return QStringLiteral("plain http is only for a server on this machine; use https://%1")
        .arg(url.host());
  }
  return QStringLiteral("%1 is not an http or https address").arg(shown.toDisplayString());
}

// The newlines keep user "ab" from running into its neighbours. Changing the order or a separator
// changes the key, and state kept under the old one is no longer found.
QString AccountKey(const Account& account) {
  QByteArray identity = WithoutUserInfo(account.server).toEncoded();
  identity += '\n';
  identity += account.user.toUtf8();
  identity += '\n';
  identity += WithoutUserInfo(account.calendar).toEncoded();
  return QString::fromLatin1(
      QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(16));
}

std::string HashHex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace calsync
