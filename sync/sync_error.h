#pragma once
#include <QString>

namespace calsync {

// The kinds of failure a person can act on, each told in its own words.
enum class ErrorKind {
  None,
  WrongPassword,     // 401
  Unreachable,       // no connection: what was tried and why
  CalendarGone,      // 404 or 410 on the collection
  Quota,             // 507, or the server's quota precondition
  Timeout,           // no answer in time
  ServerFailed,      // 5xx
  Unreadable,        // an answer cut short, damaged or too large
  Certificate,       // TLS verification failed and the certificate is not trusted
  Insecure,          // plain http:// to a host not on this machine
  ChangedOnServer,   // 412: the resource changed since we last saw it
  Refused,           // another 4xx
  NotFound,          // 404 on one resource (not the collection)
  LocalFailed,       // the local items or the sync state cannot be read or written
};

// A failure of one request or one sync. The text never holds a password:
// it names URLs without their user part.
struct SyncError {
  ErrorKind kind = ErrorKind::None;
  QString text;                   // for the user, without a final period
  int httpStatus = 0;             // when the server answered
  QString certificateHost;        // on Certificate: the host
  QString certificateFingerprint; // on Certificate: SHA-256, "AB:CD:..."

  bool ok() const { return kind == ErrorKind::None; }
};

// "the server refused the user name or password", the same wherever it is told.
QString WrongPasswordText();

}  // namespace calsync
