/*
 * Sorts out what can go wrong with a multistatus answer in order: a transport error, a status
 * other than 207, a body that does not parse; out is written only when none of these occurred.
 */
#include "sync/dav_answers.h"

namespace calsync {

SyncError Unreadable(const QUrl& url, const QString& why) {
  SyncError error;
  error.kind = ErrorKind::Unreadable;
  error.text = QStringLiteral("the answer from %1 could not be read: %2").arg(Shown(url), why);
  return error;
}

SyncError ReadAnswer(const DavAnswer& answer, const QString& what, Multistatus& out) {
  if (!answer.error.ok()) return answer.error;
  if (answer.status != 207) return ErrorOfStatus(answer, what);
  MultistatusRead read = ReadMultistatus(answer.body);
  if (!read.ok()) return Unreadable(answer.url, read.error);
  out = std::move(read.answer);
  return {};
}

}  // namespace calsync
