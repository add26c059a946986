#include "sync/engine/closing.h"

namespace calsync::engine {
namespace {

// Whether every change a listing names is one of this sync's own writes.
bool OnlyOurs(const Round& round, const Listing& l) {
  std::map<std::string, const ResourceRecord*> byHref;
  for (const auto& [uid, record] : round.next.byUid) byHref[record.href] = &record;
  for (const ListedResource& resource : l.resources) {
    const std::string path = resource.path.toStdString();
    const auto known = byHref.find(path);
    if (resource.removed) {
      if (known != byHref.end() || !round.deletedNow.count(path)) return false;
    } else if (known == byHref.end() || !resource.etag || known->second->etag.empty() ||
               resource.etag->toStdString() != known->second->etag) {
      return false;
    }
  }
  return true;
}

}  // namespace

void CatchUp(CalDavClient& client, Round& round, std::function<void()> done) {
  const SyncReport& report = round.report;
  const bool wrote = report.uploadedNew + report.uploadedChanged + report.deletedOnServer > 0;
  if (!wrote || !round.settled || !round.listing.token || !round.options.syncCollection) return done();
  client.listSince(round.options.collection, *round.listing.token, [&round, done](const Listing& l) {
    if (l.error.ok() && !l.tokenRefused && !l.reportUnsupported && l.token && OnlyOurs(round, l)) {
      round.caughtUp = l.token;
    }
    done();
  });
}

void KeepState(Round& round) {
  SyncState& next = round.next;
  const bool advance = round.report.error.ok() && round.settled && round.listing.token.has_value();
  if (advance) {
    // The token listed was taken before this sync's own writes; one
    // caught up after them has them all behind it.
    next.syncToken = (round.caughtUp ? *round.caughtUp : *round.listing.token).toStdString();
    for (auto& [uid, record] : next.byUid) {
      record.createdSinceToken = !round.caughtUp && round.createdNow.count(uid) > 0;
    }
  } else if (!round.listing.token || !round.trusted) {
    // Listed by ETags, or the state was rebuilt: the next sync lists everything.
    next.syncToken.clear();
    for (auto& entry : next.byUid) entry.second.createdSinceToken = false;
  }
  round.report.tokenAdvanced = advance && next.syncToken != round.loaded.syncToken;
  if (round.trusted && next == round.loaded) return;
  const storage::Status saved = SaveSyncState(round.options.statePath, next);
  if (saved.ok()) {
    round.report.stateSaved = true;
  } else if (round.report.error.ok()) {
    round.report.error.kind = ErrorKind::LocalFailed;
    round.report.error.text = QStringLiteral("the sync state cannot be saved: %1")
                                  .arg(QString::fromStdString(storage::Describe(*saved.failure)));
  }
}

}  // namespace calsync::engine
