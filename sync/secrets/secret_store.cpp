#include "sync/secrets/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QUrl>

#include "resources/app_names.h"

namespace calsync {

namespace {

// Runs one job of QtKeychain to its end. A store that never answers is the
// store's own matter: QtKeychain's D-Bus calls time out on their own.
void RunToEnd(QKeychain::Job& job) {
  // Never a file of our own in place of the store.
  job.setInsecureFallback(false);
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  // Started from within the loop: a job that ends at once still ends it.
  QMetaObject::invokeMethod(&loop, [&job] { job.start(); }, Qt::QueuedConnection);
  loop.exec();
}

QString Why(const QKeychain::Job& job) {
  switch (job.error()) {
    case QKeychain::NoBackendAvailable:
      return QStringLiteral(
          "No secret store (such as GNOME Keyring or KWallet) answers on this desktop, so the "
          "password cannot be kept.");
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
      return QStringLiteral("The secret store refused access to the password.");
    default:
      return QStringLiteral("The secret store failed: ") + job.errorString();
  }
}

}  // namespace

SecretResult SecretStore::Write(const QString& account, const QString& password) {
  QKeychain::WritePasswordJob job(QString::fromLatin1(id::app::kAppId));
  job.setKey(account);
  job.setTextData(password);
  RunToEnd(job);
  SecretResult result;
  result.ok = job.error() == QKeychain::NoError;
  if (!result.ok) result.error = Why(job);
  return result;
}

SecretResult SecretStore::Read(const QString& account) {
  QKeychain::ReadPasswordJob job(QString::fromLatin1(id::app::kAppId));
  job.setKey(account);
  RunToEnd(job);
  SecretResult result;
  result.ok = job.error() == QKeychain::NoError;
  result.missing = job.error() == QKeychain::EntryNotFound;
  if (result.ok) {
    result.password = job.textData();
  } else if (result.missing) {
    result.error = QStringLiteral("No password is kept for %1.").arg(account);
  } else {
    result.error = Why(job);
  }
  return result;
}

SecretResult SecretStore::Remove(const QString& account) {
  QKeychain::DeletePasswordJob job(QString::fromLatin1(id::app::kAppId));
  job.setKey(account);
  RunToEnd(job);
  SecretResult result;
  result.ok = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
  if (!result.ok) result.error = Why(job);
  return result;
}

QString SecretAccountName(const QString& user, const QString& serverUrl) {
  QUrl url(serverUrl);
  url.setUserInfo(QString());
  return user + QStringLiteral(" at ") + url.toString(QUrl::RemoveUserInfo);
}

}  // namespace calsync
