#include "sync/conflict_settling.h"

#include <QTimer>
#include <memory>

#include "sync/sync_engine.h"

namespace calsync {
namespace {

// Texts compare as the server stores them: a multiget gives LF line ends
// where a GET gives CR LF.
QByteArray Lines(QByteArray text) {
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

// A weak ETag cannot be matched with If-Match.
QString Condition(const std::string& etag) {
  if (etag.empty() || etag.rfind("W/", 0) == 0) return {};
  return QString::fromStdString(etag);
}

SyncError Error(ErrorKind kind, const QString& text) {
  SyncError error;
  error.kind = kind;
  error.text = text;
  return error;
}

void KeepServers(LocalSide& local, const ConflictItem& conflict, SyncError& error) {
  if (conflict.serverText.empty()) {
    const std::string failed = local.remove(conflict.uid);
    if (!failed.empty()) error = Error(ErrorKind::LocalFailed, QString::fromStdString(failed));
    return;
  }
  const LocalPut put = local.put(conflict.uid, conflict.serverText);
  if (!put.error.empty()) error = Error(ErrorKind::LocalFailed, QString::fromStdString(put.error));
}

}  // namespace

void SettleConflict(CalDavClient& client, LocalSide& local, const QUrl& collection,
                    const ConflictItem& conflict, Keep keep,
                    std::function<void(const SyncError&)> done) {
  auto finish = std::make_shared<std::function<void(const SyncError&)>>(std::move(done));
  if (keep == Keep::Server) {
    SyncError error;
    KeepServers(local, conflict, error);
    QTimer::singleShot(0, &client, [finish, error] { (*finish)(error); });
    return;
  }

  const QString path = conflict.href.empty()
                           ? AsDirectory(collection.path(QUrl::FullyDecoded)) + NewResourceName(conflict.uid)
                           : QString::fromStdString(conflict.href);
  const QUrl url = UrlOfPath(collection, path);
  // Over the server's version, what it holds that the item here cannot keep stays.
  const QByteArray mine = QByteArray::fromStdString(
      conflict.localText.empty() || conflict.serverText.empty()
          ? conflict.localText
          : local.textForServer(conflict.localText, conflict.serverText));
  auto written = [finish](const Written& w) {
    // Deleting what is gone already leaves what was wanted.
    (*finish)(w.error.kind == ErrorKind::NotFound ? SyncError{} : w.error);
  };

  if (conflict.serverText.empty()) {
    if (mine.isEmpty()) {
      QTimer::singleShot(0, &client, [finish] { (*finish)({}); });
      return;
    }
    client.put(url, mine, QString(), written);  // If-None-Match: *
    return;
  }
  if (const QString condition = Condition(conflict.etag); !condition.isEmpty()) {
    if (mine.isEmpty()) {
      client.remove(url, condition, written);
    } else {
      client.put(url, mine, condition, written);
    }
    return;
  }
  // No ETag to name: write only over the very text the sync saw.
  const QByteArray seen = Lines(QByteArray::fromStdString(conflict.serverText));
  client.get(url, [&client, url, mine, seen, finish, written](const Fetched& fetched) {
    if (!fetched.error.ok() && fetched.error.kind != ErrorKind::NotFound) {
      (*finish)(fetched.error);
      return;
    }
    const bool same = fetched.error.ok() && !fetched.resources.empty() &&
                      fetched.resources.front().text && Lines(*fetched.resources.front().text) == seen;
    if (!same) {
      (*finish)(Error(ErrorKind::ChangedOnServer,
                      QStringLiteral("%1 changed on the server again").arg(Shown(url))));
      return;
    }
    if (mine.isEmpty()) {
      client.remove(url, QString(), written);
    } else {
      client.putUnconditionally(url, mine, written);
    }
  });
}

}  // namespace calsync
