#pragma once
#include <QString>

namespace calsync {

// What became of a request to the desktop's secret store.
struct [[nodiscard]] SecretResult {
  bool ok = false;
  bool missing = false;  // a read found no password for the account (ok is false)
  QString error;         // for the user; never holds the password
  QString password;      // a read's password, when ok
};

// The passwords of sync accounts, kept in the desktop's secret store (the
// Secret Service of GNOME Keyring, KWallet and others, through QtKeychain)
// and nowhere else: without a store that answers, nothing is kept, and the
// caller says so; the password is never written to a file of ours instead.
// Each call waits for the store's answer (it may ask the user to unlock it)
// while the caller's event loop keeps running.
class SecretStore {
 public:
  // account names the sync account ("user at server"): never a password.
  static SecretResult Write(const QString& account, const QString& password);
  static SecretResult Read(const QString& account);
  // Removing an account that has no password is done (ok).
  static SecretResult Remove(const QString& account);
};

// The account's name in the store: "NAME at URL", the URL without any user
// or password part, so that none can travel into the store's list of names.
QString SecretAccountName(const QString& user, const QString& serverUrl);

}  // namespace calsync
