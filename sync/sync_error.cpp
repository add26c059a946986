/*
 * Defines the one shared refused-login message, stored as compile-time string data.
 */
#include "sync/sync_error.h"

namespace calsync {

QString WrongPasswordText() {
  return QStringLiteral("the server refused the user name or password");
}

}  // namespace calsync
